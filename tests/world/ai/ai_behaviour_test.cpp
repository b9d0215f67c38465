/*
 * Puts one computer pilot into a small fixed world and checks the buttons, wanted axes, timers and
 * step that a single call leaves behind. Each case builds a new BehaviourPilot, overrides the few
 * fields it is about, and then either runs one behaviour step through run() or calls a helper such
 * as ai_check_triggers directly. The world's random index doubles as a draw counter: it starts at
 * 10, so its final value tells how many draws were made. Axes start at kNoAxis, which tells an
 * axis left alone from one written as 0.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/ai/ai_behaviour.h"
#include "world/ai/ai_helpers.h"
#include "world/data/battle_data.h"
#include "world/data/weapon_behavior.h"
#include "world/support/index_rand_table.h"

namespace {

using fixed::kOne;

constexpr std::int32_t kNoAxis = 0x1234; // an axis value no rule writes

// A computer pilot in slot 0 with fighter 1 as its target straight ahead, standing; the rand
// table draws its own index unless a test steers the next draw. A chance p of 255 holds
// while (255 x r) >> 15 <= p.
struct BehaviourPilot {
    // The world holds this same object, so a test can still change tables through data after
    // construction and the pilot will see it.
    std::shared_ptr<BattleData> data = std::make_shared<BattleData>();
    std::unique_ptr<World> world = std::make_unique<World>();

    BehaviourPilot()
    {
        // Unsteered draws here are small: an r of 11 gives (255 x 11) >> 15 = 0, so a chance that
        // is rolled on such a draw holds.
        fill_index_rand_table(data->rand_table);
        world->battle_data = data;
        world->story.area_selected = 9; // no rumble group: no ticket
        world->random = 10;
        world->step_count = 10;
        for (int i = 0; i < 2; ++i) {
            FighterSlot& f = world->fighters[i];
            f.in_use = 1;
            f.seat = -1;
            f.move_state = 11;
            f.combat.alive = 1;
            f.combat.durability = f.combat.max_durability = 1000;
        }
        world->fighters[1].position[2] = 10 * kOne;
        AiState& ai = ai_state();
        ai.level = 10;
        ai.target = ai.view_target = 1;
        // The distances are stored values, set by hand to agree with the target's position above;
        // a test that moves the target must change them too.
        ai.target_distance = ai.target_flat_distance = 10 * kOne;
        ai.choose_delay = 100; // no state change unless a test asks for one
        // This equals the fighter's durability, so the pilot does not think it was hit. A higher
        // value here reads as damage taken.
        ai.last_durability = 1000;
        ai.want_forward = ai.want_turn = ai.want_aim = ai.want_side = kNoAxis;
        world->huds[0].views[1].distance = 10 * kOne;
        world->huds[0].views[1].on_screen = 1;
    }

    AiPilotContext context() { return ai_context(*world, 0); }
    AiState& ai_state() { return world->ai[0]; }
    FighterSlot& fighter() { return world->fighters[0]; }
    // Steers one draw only, the one after the current random index, so it must be called after
    // anything else that draws.
    void next_draw(std::int32_t value) { rand_table_set_after(data->rand_table, world->random, value); }
    // Runs the behaviour once from the given step. One call may pass through more than one step,
    // so the step found afterwards can be two further on.
    void run(int step)
    {
        ai_state().step = static_cast<std::uint8_t>(step);
        ai_run_behaviour(context());
    }
};

TEST(AiBehaviour, RandomButtons)
{
    struct Case {
        const char* what;
        std::int32_t move_state;
        std::uint8_t dodge_ready;
        std::int16_t dodge, jump, boost; // chances out of 255: 0 and 255 draw nothing
        std::uint32_t buttons;
        std::int32_t draws;
    };
    // Move state 11 is on the ground, 4 jumping and 5 falling. On the ground a dodge needs
    // dodge_ready, while in a fall it does not. A dodge comes before the other choices: with jump
    // at 255 as well, the result is 0x22 and not 0x6. Since a chance of 255 draws nothing, the
    // single draw in the dodge cases is made for something other than the chance.
    const Case cases[] = {
        {"ground, jump", 11, 0, 255, 255, 0, 0x6, 0},   {"ground, no jump", 11, 0, 255, 0, 0, 0x2, 0},
        {"ground, dodge", 11, 1, 255, 255, 0, 0x22, 1}, {"ground, ready, no dodge", 11, 1, 0, 255, 0, 0x6, 0},
        {"jumping, jump", 4, 0, 0, 255, 255, 0x6, 0},   {"falling, boost", 5, 0, 0, 0, 255, 0x1, 0},
        {"falling, nothing", 5, 0, 0, 0, 0, 0x0, 0},    {"falling, dodge", 5, 0, 255, 255, 255, 0x20, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehaviourPilot p;
        p.fighter().move_state = c.move_state;
        p.fighter().dodge_ready = c.dodge_ready;
        p.ai_state().dodge_chance = c.dodge;
        p.ai_state().jump_chance = c.jump;
        p.ai_state().boost_chance = c.boost;
        ai_random_buttons(p.context());
        EXPECT_EQ(p.fighter().buttons, c.buttons);
        EXPECT_EQ(p.world->random, 10 + c.draws);
    }
}

TEST(AiBehaviour, EngageKeepsItsRange)
{
    struct Case {
        const char* what;
        std::int32_t pattern;
        std::int32_t flat_distance;
        std::uint8_t blocked;
        std::int16_t step_timer;
        std::int32_t forward;
        std::uint32_t buttons; // from 0x4 held
        std::int16_t step_timer_after;
    };
    // Only pattern 4 writes the forward axis here: full ahead beyond 12.0, and 0 at exactly 12.0.
    // The held 0x4 is released unless the way is blocked, when a jump gives 0x6. A timer found at
    // 0 is set to 90 and then counted in the same call, which leaves 89.
    const Case cases[] = {
        {"charge pattern, far", 4, 12 * kOne + 1, 0, 50, kOne, 0x0, 49},
        {"charge pattern, at 12.0", 4, 12 * kOne, 0, 50, 0, 0x0, 49},
        {"blocked: jump", 4, 12 * kOne, 1, 50, 0, 0x6, 49},
        // Timer run out: random buttons (chances 0: boost pressed) and 90 again.
        {"timer out", 4, 20 * kOne, 0, 0, kOne, 0x2, 89},
        {"other pattern", 1, 20 * kOne, 0, 50, kNoAxis, 0x0, 49},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehaviourPilot p;
        AiState& ai = p.ai_state();
        ai.state = 3;
        ai.state_timer = 100;
        ai.pattern = c.pattern;
        ai.target_flat_distance = c.flat_distance;
        ai.blocked = c.blocked;
        ai.step_timer = c.step_timer;
        p.fighter().buttons = 0x4;
        p.run(7);
        EXPECT_EQ(ai.want_forward, c.forward);
        EXPECT_EQ(p.fighter().buttons, c.buttons);
        EXPECT_EQ(ai.step_timer, c.step_timer_after);
        EXPECT_EQ(ai.step, 7);
        EXPECT_EQ(ai.state_timer, 99); // the tail counts the state down
    }
    // Losing the target is what ends the engage step; with one, the step stays at 7 as checked
    // above.
    BehaviourPilot lost;
    lost.ai_state().target = -1;
    lost.run(7);
    EXPECT_EQ(lost.ai_state().step, 8);
}

TEST(AiBehaviour, EngagePatternByAgeAndMelee)
{
    struct Case {
        const char* what;
        std::int32_t age;
        bool melee;
        std::int32_t draw; // -1: no draw is made
        std::int32_t pattern;
    };
    // 220 out of 255 holds up to r = 28398.
    const Case cases[] = {
        {"age 7", 7, false, -1, 2},
        {"age 9 without melee: never 4", 9, false, -1, 3},
        {"melee, chance holds", 7, true, 28398, 4},
        {"melee, chance fails", 9, true, 28399, 3},
        {"melee, chance fails, age 8", 8, true, 28399, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehaviourPilot p;
        AiState& ai = p.ai_state();
        ai.target = -1; // the engage step then stops at once in step 8
        ai.age = c.age;
        if (c.melee) {
            ai.weapons[0].present = 1;
            ai.weapons[0].behavior = weapon_behavior::kMelee;
        }
        if (c.draw >= 0) {
            p.next_draw(c.draw);
        }
        p.run(6);
        EXPECT_EQ(ai.pattern, c.pattern);
        // Still 90 and not 89, because without a target the engage step leaves before it counts
        // the timer.
        EXPECT_EQ(ai.step_timer, 90);
        EXPECT_EQ(ai.step, 8);
        // With melee the chance draws once and the fire-flag roll once more for that weapon.
        EXPECT_EQ(p.world->random, c.melee ? 12 : 10);
    }
}

TEST(AiBehaviour, RetreatBacksAwayFromLevelOne)
{
    struct Case {
        std::int32_t level;
        std::int32_t forward, turn, side;
        std::uint32_t buttons; // from 0x7 held
    };
    // Level 0 turns round and runs forwards, while level 1 keeps facing the target and drives
    // backwards. Both let go of 0x1 and 0x4 from the held 0x7 and keep 0x2; level 0 also presses
    // 0x4000.
    const Case cases[] = {
        // Level 0 runs away: turning from a target straight ahead is a full turn and side.
        {0, kOne, kOne, kOne, 0x4002},
        {1, -kOne, 0, 0, 0x2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        BehaviourPilot p;
        AiState& ai = p.ai_state();
        ai.level = c.level;
        p.fighter().buttons = 0x7;
        p.run(13);
        EXPECT_EQ(ai.want_forward, c.forward);
        EXPECT_EQ(ai.want_turn, c.turn);
        EXPECT_EQ(ai.want_side, c.side);
        EXPECT_EQ(ai.want_aim, 0);
        EXPECT_EQ(p.fighter().buttons, c.buttons);
    }
}

TEST(AiBehaviour, ChargeSteps)
{
    struct Case {
        const char* what;
        bool target;
        std::int32_t move_state;
        int step;
        std::int16_t state_timer;
        std::uint32_t buttons; // from 0x4 held
        int step_after;
        std::int16_t state_timer_after;
    };
    // Step 17 holds 0x6 for as long as the fighter is in the air. Landing releases it and moves to
    // step 18 with a timer of 90, which step 18 counts down. A lost target or a timer at 0 ends
    // the charge.
    const Case cases[] = {
        {"jumping: keep jumping", true, 4, 17, 0, 0x6, 17, 0},
        {"falling: boost", true, 5, 17, 0, 0x6, 17, 0},
        {"landed: run on for 90", true, 11, 17, 0, 0x0, 18, 90},
        {"running on", true, 11, 18, 5, 0x4, 18, 4},
        // The ends enter state 1: release 0x37, the patrol's first step.
        {"target lost", false, 11, 17, 0, 0x0, 2, -1},
        {"run over", true, 11, 18, 0, 0x0, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehaviourPilot p;
        AiState& ai = p.ai_state();
        if (!c.target) {
            ai.target = -1;
        }
        // Ending the charge must clear 0x2 and keep 0x8, so 0xa becomes 0x8. With both bits set, a
        // reset of the whole field would be noticed.
        ai.mode_flags = 0x2 | 0x8;
        p.fighter().move_state = c.move_state;
        p.fighter().buttons = 0x4;
        ai.state_timer = c.state_timer;
        p.run(c.step);
        EXPECT_EQ(p.fighter().buttons, c.buttons);
        EXPECT_EQ(ai.step, c.step_after);
        // Step 2 marks the cases where the charge ended; their -1 timer in the table is a filler
        // and is not compared.
        if (c.step_after == 2) {
            EXPECT_EQ(ai.state, 1);
            EXPECT_EQ(ai.mode_flags, 0x8u);
        } else {
            EXPECT_EQ(ai.state_timer, c.state_timer_after);
            EXPECT_EQ(ai.mode_flags, 0xau);
        }
    }
}

TEST(AiBehaviour, SpecialManoeuvreRanges)
{
    struct Case {
        const char* what;
        int step;
        bool target;
        std::uint8_t blocked;
        std::int32_t flat_distance;
        int step_after;
        std::uint32_t buttons;
        std::int32_t forward;
    };
    // Leaving step 30 does not write the forward axis, so kNoAxis survives there, while staying in
    // it writes 0.
    const Case cases[] = {
        // Step 30 side-steps (left: 0x10) while within 25.0 and free.
        {"side step at 25.0", 30, true, 0, 25 * kOne, 30, 0x10, 0},
        {"beyond 25.0", 30, true, 0, 25 * kOne + 1, 25, 0x20, kNoAxis},
        {"blocked", 30, true, 1, 10 * kOne, 25, 0x20, kNoAxis},
        {"no target", 30, false, 0, 10 * kOne, 25, 0x20, kNoAxis},
        // Step 28: below 1179649 (18.0 and one unit) the side-step chance (255) is taken.
        {"close: side step next", 28, true, 0, 18 * kOne, 29, 0x20, 0},
        {"far: run in", 28, true, 0, 18 * kOne + 1, 28, 0x21, kOne},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehaviourPilot p;
        AiState& ai = p.ai_state();
        if (!c.target) {
            ai.target = -1;
        }
        ai.blocked = c.blocked;
        ai.target_flat_distance = c.flat_distance;
        ai.sidestep_left = 1;
        ai.sidestep_chance = 255;
        ai.special_timer = 50;
        ai.state_timer = 50;
        // A button held beforehand shows what each path does with it: the side step swaps 0x20 for
        // 0x10, running in adds 0x1, and the other paths leave it alone.
        p.fighter().buttons = 0x20;
        p.run(c.step);
        EXPECT_EQ(ai.step, c.step_after);
        EXPECT_EQ(p.fighter().buttons, c.buttons);
        EXPECT_EQ(ai.want_forward, c.forward);
        // Leaving the manoeuvre ends the state at once and sets special_timer to 240; both timers
        // started at 50, so neither value can be left over.
        if (c.step == 30 && c.step_after == 25) {
            EXPECT_EQ(ai.state_timer, 0);
            EXPECT_EQ(ai.special_timer, 240);
        }
    }
}

TEST(AiBehaviour, ChargeTriggerOnLowGround)
{
    struct Case {
        const char* what;
        std::int32_t height;
        std::int32_t distance;
        std::int32_t draw; // -1: no draw is made
        bool charge;
    };
    // Away from the low circle a fighter below -2.5 is low; 15 out of 255 holds up to r = 2056.
    const Case cases[] = {
        {"low, 10.0 ahead", -3 * kOne, 10 * kOne, 2056, true},
        {"chance fails", -3 * kOne, 10 * kOne, 2057, false},
        {"at 5.0", -3 * kOne, 5 * kOne, 0, false},
        {"at 20.0", -3 * kOne, 20 * kOne, 0, false},
        {"not low", -2 * kOne, 10 * kOne, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehaviourPilot p;
        AiState& ai = p.ai_state();
        ai.step = 3;
        ai.target_distance = c.distance;
        FighterSlot& f = p.fighter();
        // Both fighters get the same height and the front point lies straight towards the target,
        // so only the height and the distance differ between cases.
        f.position[1] = c.height;
        f.front_point[1] = c.height;
        f.front_point[2] = kOne;
        p.world->fighters[1].position[1] = c.height;
        p.world->fighters[1].position[2] = c.distance;
        if (c.draw >= 0) {
            p.next_draw(c.draw);
        }
        ai_check_triggers(p.context());
        EXPECT_EQ(ai.step, c.charge ? 16 : 3);
        EXPECT_EQ(ai.mode_flags, c.charge ? 0x2u : 0u);
        EXPECT_EQ(p.world->random, c.draw >= 0 ? 11 : 10);
    }
}

TEST(AiBehaviour, ChooserSituations)
{
    struct Case {
        const char* what;
        bool target;
        std::int16_t state_timer;
        bool hit, out_of_ammo;
        std::int32_t phase;
        std::int32_t chosen;
    };
    // Profile 0, band 0: situation e reads row e + 1 (row 5 for e = 4), whose only chance of
    // 255 sits at index e, giving result state 10 + e.
    const Case cases[] = {
        {"a target", true, 5, false, false, 0, 11},
        {"time up", false, -1, false, false, 0, 10},
        {"nothing new", false, 5, false, false, 0, -1},
        {"hit", true, 5, true, false, 0, 12},
        {"hit without a target", false, 5, true, false, 0, 12},
        {"hit, out of ammo", true, 5, true, true, 0, 14},
        {"out of ammo", false, 5, false, true, 0, 14},
        // Demo fights read the alternate rows: all zeros keep the state (3).
        {"a target, demo", true, 5, false, false, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BehaviourPilot p;
        AiTables& t = p.data->ai;
        for (int e : {0, 1, 2, 4}) {
            t.selection_profiles[0][e * 5] = e + 1;
            t.normal_rows[e + 1][e] = 255;
            t.result_states[e] = 10 + e;
        }
        AiState& ai = p.ai_state();
        ai.state = 3;
        // The delay must have run out for a choice to be made; the fixture's 100 would hold it
        // back.
        ai.choose_delay = -1;
        ai.durability_band = 0;
        if (!c.target) {
            ai.target = -1;
        }
        ai.state_timer = c.state_timer;
        ai.out_of_ammo = c.out_of_ammo ? 1 : 0;
        if (c.hit) {
            // One more than the fighter's 1000, so the pilot sees a point of durability lost.
            ai.last_durability = 1001;
        }
        p.world->battle_phase = c.phase;
        EXPECT_EQ(ai_choose_state(p.context()), c.chosen);
    }
}

} // namespace
