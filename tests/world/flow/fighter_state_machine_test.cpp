/*
 * Steps one fighter at a time through its battle states and checks the slot fields after each
 * call. The input is a battle_state, a sub_phase and often a state_timer written by hand into the
 * slot, or a call to fighter_knocked_out, which sets them itself. fighter_update_state then
 * advances the fighter with the given index by one step, so a loop count in a test is a number of
 * steps. Fighters and battle slots share the same index, and tests with an opponent put a computer
 * fighter at index 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/fighter_state_machine.h"
#include "world/support/index_rand_table.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct StateMachineFixture : ::testing::Test {
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    void SetUp() override
    {
        fill_index_rand_table(data->rand_table);
        world->battle_data = data;
        world_reset_battle_state(*world, kFrontEndBattle);
        use(0, 0);
    }
    // Makes fighter i usable. A seat of 0 stands for a player and -1 for a computer fighter, and
    // several state rules below turn on that difference.
    void use(int i, std::int32_t seat)
    {
        FighterSlot& f = world->fighters[i];
        f.in_use = 1;
        f.index = i;
        f.seat = seat;
        f.combat.durability = 100;
        f.walk_rate = kOne;
    }
    BattleSlotState& slot(int i) { return world->battle_state.slots[i]; }
};

TEST_F(StateMachineFixture, NothingRunsInDemoOrSetUpPhase)
{
    for (const std::int32_t phase : {1, 5, 7}) {
        world->battle_phase = phase;
        slot(0).battle_state = 1;
        slot(0).sub_phase = 0;
        // The random index is kept because an entry step would draw a variant and move it on, so
        // an unchanged index shows that the step did nothing.
        const std::int32_t random = world->random;
        fighter_update_state(*world, 0);
        EXPECT_EQ(slot(0).sub_phase, 0) << phase;
        EXPECT_EQ(world->random, random) << phase;
        EXPECT_EQ(world->fighters[0].locomotion_off, 0) << phase;
    }
}

TEST_F(StateMachineFixture, SeatedEntryDrawsItsVariant)
{
    slot(0).battle_state = 1;
    slot(0).sub_phase = 0;
    world->random = 6;
    fighter_update_state(*world, 0);
    // The index table gives value 7 at index 7: variant 1 + 7 mod 4.
    EXPECT_EQ(world->random, 7);
    EXPECT_EQ(slot(0).battle_state, 4);
    EXPECT_EQ(slot(0).sub_phase, 1);
    EXPECT_EQ(world->battle_state.letterbox_mode, 1);
    EXPECT_EQ(world->fighters[0].combat.protect_timer, 300 * kOne);
    EXPECT_EQ(world->fighters[0].locomotion_off, 1);
}

TEST_F(StateMachineFixture, SeatedEntryRunsOutAndLeaves)
{
    slot(0).battle_state = 2;
    slot(0).sub_phase = 1;
    // The running phase ends when the timer gets down to one unit, not zero: 3 becomes 2 and the
    // phase stays, 2 becomes 1 and sub_phase turns 2, and the third step leaves for state 0.
    slot(0).state_timer = 3 * kOne;
    fighter_update_state(*world, 0);
    EXPECT_EQ(slot(0).state_timer, 2 * kOne);
    EXPECT_EQ(slot(0).sub_phase, 1);
    fighter_update_state(*world, 0);
    EXPECT_EQ(slot(0).state_timer, kOne);
    EXPECT_EQ(slot(0).sub_phase, 2);
    fighter_update_state(*world, 0);
    EXPECT_EQ(slot(0).battle_state, 0);
    EXPECT_EQ(slot(0).sub_phase, 1);
    EXPECT_EQ(world->battle_state.letterbox_mode, 3);
    EXPECT_EQ(world->fighters[0].motion, 28);
}

TEST_F(StateMachineFixture, ComputerEntrantWaitsWhileAnotherFighterIsBusy)
{
    use(1, -1);
    slot(0).battle_state = 6; // the seated fighter is walking out
    slot(0).sub_phase = 1;
    slot(1).battle_state = 1;
    slot(1).sub_phase = 0;
    // The entrant must stay in sub_phase 0 with its pilot off for as long as slot 0 is in a state
    // other than 0. Repeating the step shows that waiting has no time limit within these five
    // steps.
    for (int i = 0; i < 5; ++i) {
        fighter_update_state(*world, 1);
        EXPECT_EQ(slot(1).sub_phase, 0);
        EXPECT_EQ(slot(1).no_pilot, 1);
    }
    slot(0).battle_state = 0;
    fighter_update_state(*world, 1);
    EXPECT_EQ(slot(1).sub_phase, 1);
}

TEST_F(StateMachineFixture, WalkOutBehindTurnsThenWalks)
{
    FighterSlot& f = world->fighters[0];
    f.heading = 0; // facing +z
    slot(0).battle_state = 6;
    slot(0).sub_phase = 0;
    slot(0).state_timer = 240 * kOne;
    slot(0).partner = 0;
    // The fighter faces +z and the target lies on -z, so the wanted heading is half a turn away,
    // the largest turn there can be.
    slot(0).target_point[2] = -20 * kOne; // straight behind
    fighter_update_state(*world, 0);
    EXPECT_EQ(static_cast<std::uint32_t>(slot(0).walk_heading), fixed::atan2(0, -20 * kOne));
    EXPECT_EQ(slot(0).sub_phase, 1);

    // Turning in fixed steps until within the tolerance, with no velocity given.
    int turns = 0;
    while (true) {
        const std::uint32_t before = f.heading;
        // Velocity is cleared before each step, so what is left after the loop was set by the last
        // step, the first one that did not turn.
        f.velocity[0] = f.velocity[2] = 0;
        fighter_update_state(*world, 0);
        if (f.heading == before) {
            break;
        }
        // Headings are unsigned and wrap, so the difference is read as signed to allow a turn in
        // either direction.
        const std::int32_t step = static_cast<std::int32_t>(f.heading - before);
        EXPECT_TRUE(step == 35786628 || step == -35786628);
        ++turns;
        ASSERT_LT(turns, 100);
    }
    const std::int32_t left =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(slot(0).walk_heading) - f.heading);
    EXPECT_LE(left, 68360699);
    EXPECT_GE(left, -68360699);
    // 0x80000000 / 35786628 is 60.01: the 59th turn brings it within 68,360,699.
    EXPECT_EQ(turns, 59);
    // Then walking 0.1 a step toward the target.
    EXPECT_EQ(f.velocity[0], 0);
    EXPECT_EQ(f.velocity[2], -6554);
}

TEST_F(StateMachineFixture, SeatedWalkOutEndsTheFight)
{
    slot(0).battle_state = 6;
    slot(0).sub_phase = 2;
    // In a front-end battle the finished walk-out of a seated fighter sets the outcome. In free
    // play it moves battle_phase to 6 instead and leaves the outcome alone, which is why the
    // outcome is cleared before the second call.
    fighter_update_state(*world, 0);
    EXPECT_EQ(world->battle_state.outcome, 1);
    world->battle_state.front_end_state = kFrontEndFreePlay;
    world->battle_state.outcome = 0;
    fighter_update_state(*world, 0);
    EXPECT_EQ(world->battle_phase, 6);
    EXPECT_EQ(world->battle_state.outcome, 0);
}

TEST_F(StateMachineFixture, KnockOutWithoutAttackerWaitsThenTails)
{
    // An attacker of -1 means nobody is to blame. There is then no shot to replay, so after 331
    // steps the state passes from sub_phase 0 straight to 2, and partner becomes the fighter's own
    // index.
    fighter_knocked_out(*world, 0, -1, false);
    EXPECT_EQ(slot(0).battle_state, 7);
    EXPECT_EQ(slot(0).partner, -1);
    for (int i = 0; i < 330; ++i) {
        fighter_update_state(*world, 0);
        ASSERT_EQ(slot(0).sub_phase, 0) << i;
        EXPECT_EQ(world->fighters[0].locomotion_off, 0);
    }
    fighter_update_state(*world, 0);
    EXPECT_EQ(slot(0).sub_phase, 2);
    EXPECT_EQ(slot(0).state_timer, 60 * kOne);
    EXPECT_EQ(slot(0).partner, 0);
    EXPECT_EQ(world->battle_state.outcome, 0);
    // The outcome comes one step after the tail begins, not with it, and the fighter is held from
    // here on.
    fighter_update_state(*world, 0);
    EXPECT_EQ(world->battle_state.outcome, 2);
    EXPECT_EQ(world->fighters[0].locomotion_off, 1);
}

TEST_F(StateMachineFixture, KnockOutByComputerReplaysTheFinishingShot)
{
    use(1, -1);
    FighterSlot& a = world->fighters[1];
    a.position[0] = 9 * kOne;
    a.heading = 0x1234;
    world->fighters[0].position[2] = 4 * kOne;
    // The weapon is stored as attacker index times 5 plus weapon slot, so 7 means slot 2 of
    // fighter 1. The replay uses it to find which trigger to pull.
    world->fighters[0].combat.last_weapon_by_attacker[1] = 1 * 5 + 2;
    a.combat.slots[2].resource = 6;
    fighter_knocked_out(*world, 0, 1, true);
    EXPECT_EQ(slot(0).partner, 1);
    EXPECT_EQ(a.dodge_timer, 840u * 65536u);
    EXPECT_EQ(slot(1).no_pilot, 1);
    // The place where the attacker stood must be recorded at the knock-out, since the replay has
    // to put it back at 9 whatever it does in between.
    a.position[0] = 0; // it wanders off before the replay
    for (int i = 0; i < 331; ++i) {
        fighter_update_state(*world, 0);
    }
    EXPECT_EQ(slot(0).state_timer, 510 * kOne);
    EXPECT_EQ(slot(0).sub_phase, 1);
    EXPECT_EQ(a.position[0], 9 * kOne);
    // The weapon is reloaded from its resource of 6 so that the replayed shot can be fired, and
    // front_point takes the z of the beaten fighter.
    EXPECT_EQ(a.combat.slots[2].ammo, 6 * kOne);
    EXPECT_EQ(a.combat.controls[2].trigger, 3);
    EXPECT_EQ(a.front_point[2], 4 * kOne);
    fighter_update_state(*world, 0);
    EXPECT_EQ(a.combat.controls[2].trigger, 2);
    // The replay holds until the timer reaches 331, then the pilot comes back once.
    for (int i = 0; i < 178; ++i) {
        fighter_update_state(*world, 0);
    }
    EXPECT_EQ(slot(0).state_timer, 331 * kOne);
    EXPECT_EQ(slot(1).no_pilot, 0);
    EXPECT_EQ(slot(0).partner, 0);
}

TEST_F(StateMachineFixture, SeatedFighterInDefeatStateEndsAtOnce)
{
    slot(0).battle_state = 19;
    slot(0).sub_phase = 0;
    slot(0).state_timer = 5 * kOne;
    // A seated fighter does not wait for the 5 units on the timer: one step clears it and returns
    // to state 0.
    fighter_update_state(*world, 0);
    EXPECT_EQ(slot(0).battle_state, 0);
    EXPECT_EQ(slot(0).sub_phase, 1);
    EXPECT_EQ(slot(0).state_timer, 0);
}

TEST_F(StateMachineFixture, KnockOutOfComputerFighterOrInactiveStateIsIgnored)
{
    use(1, -1);
    // Fighter 1 has no seat, so its knock-out starts no state. The second call is for a seated
    // fighter but comes while the battle state is inactive.
    fighter_knocked_out(*world, 1, 0, true);
    EXPECT_EQ(slot(1).battle_state, 0);
    world->battle_state.active = 0;
    fighter_knocked_out(*world, 0, -1, false);
    EXPECT_EQ(slot(0).battle_state, 0);
}

TEST_F(StateMachineFixture, DefeatedOpponentCountsKnockOuts)
{
    use(1, -1);
    // Body class 6 adds to drones_shot_down as well as to kills.
    world->fighters[1].body_class = 6;
    fighter_defeated_opponent(*world, 1, 0);
    EXPECT_EQ(slot(1).gone, 1);
    EXPECT_EQ(world->profile.kills, 1);
    EXPECT_EQ(world->profile.drones_shot_down, 1);
    // The same defeat seen again in a replay must not be counted twice.
    world->battle_phase = kPhaseReplay;
    fighter_defeated_opponent(*world, 1, 0);
    EXPECT_EQ(world->profile.kills, 1);
    // A computer winner changes nothing.
    use(2, -1);
    // Cleared by hand, as the first call set it; otherwise a wrong change by the computer winner
    // would not show.
    slot(1).gone = 0;
    fighter_defeated_opponent(*world, 1, 2);
    EXPECT_EQ(slot(1).gone, 0);
}

} // namespace
