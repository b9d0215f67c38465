/*
 * Runs a World through versus rounds, one world_read_pad_inputs call per step, and checks the
 * round state, menu cursors and tallies kept in world.vs. A test sets up its fighters first and
 * then steps; state carries over between steps, so the order of the presses within a test matters.
 * The two PadRepeat tests need no World and call the repeat functions on a bare record.
 */
#include <gtest/gtest.h>

#include <memory>

#include "world/flow/versus_rounds.h"
#include "world/world.h"

namespace {

struct VersusFixture : ::testing::Test {
    std::unique_ptr<World> world = std::make_unique<World>();
    StepInput input{};

    void SetUp() override { world->vs.active = 1; }

    // Gives fighter i durability 100 and a single ready weapon, in slot 2, so clearing that one
    // ready flag leaves it with none. The team goes into the roster of rumble[0], not into the
    // fighter.
    void fighter(int i, std::int32_t seat, std::int16_t team)
    {
        FighterSlot& f = world->fighters[i];
        f.in_use = 1;
        f.seat = seat;
        f.combat.durability = 100;
        for (int k = 0; k < 4; ++k) {
            f.combat.slots[k].weapon_id = -1;
        }
        f.combat.slots[2].weapon_id = 7;
        f.combat.slots[2].ready = 1;
        world->rumble[0].roster[i].pilot_team = team;
        world->vs.in_versus[i] = 1;
    }

    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            world_read_pad_inputs(*world, input);
        }
    }

    // Sets the bits as pressed and held for one step, then clears both without stepping, so a
    // second press of the same bits counts as fresh.
    void press(int seat, std::uint16_t bits)
    {
        input.pads[seat].pressed = bits;
        input.pads[seat].held = bits;
        step();
        input.pads[seat].pressed = 0;
        input.pads[seat].held = 0;
    }
};

TEST(VersusBlockDefaults, InactivePlayingWithTheBoxCursorOnNo)
{
    const auto world = std::make_unique<World>();
    const VersusBlock& vs = world->vs;
    EXPECT_EQ(vs.active, 0);
    EXPECT_EQ(vs.round_state, kRoundPlaying);
    EXPECT_EQ(vs.round_counter, 0);
    EXPECT_EQ(vs.confirm_cursor, 1);
    EXPECT_EQ(VersusBlock{}.confirm_cursor, 1);
}

TEST_F(VersusFixture, SameTeamEndsTheRoundOnlyWhenTeamsCount)
{
    fighter(0, 0, 1);
    fighter(1, 1, 1);
    step();
    EXPECT_EQ(world->vs.round_state, kRoundPlaying);
    EXPECT_FALSE(world_vs_round_over(*world));
    // The same two teammates now end the round: sharing team 1 counts only once rules[1] is set.
    world->rules[1] = 1;
    step();
    EXPECT_EQ(world->vs.round_state, kRoundOver);
    EXPECT_TRUE(world_vs_round_over(*world));
}

TEST_F(VersusFixture, NoReadyWeaponLeavesTheVersus)
{
    fighter(0, 0, -1);
    fighter(1, 1, -1);
    world->fighters[1].combat.slots[2].ready = 0;
    step();
    EXPECT_EQ(world->vs.in_versus[1], 0);
    EXPECT_EQ(world->vs.round_state, kRoundOver);
}

TEST_F(VersusFixture, MenuRunsToTheTally)
{
    fighter(0, 0, -1);
    fighter(1, 2, -1);
    world->fighters[1].combat.durability = 0;
    // The round still reads as over after 120 steps; the menu opens on the 121st.
    step(120);
    EXPECT_EQ(world->vs.round_state, kRoundOver);
    step();
    EXPECT_EQ(world->vs.round_state, kRoundMenu);

    // Seat 3 drives no fighter: its pad moves nothing.
    press(3, 2);
    EXPECT_EQ(world->vs.menu_cursor, 0);
    press(2, 2); // down
    EXPECT_EQ(world->vs.menu_cursor, 1);
    press(0, 1); // up
    press(0, 1); // up again wraps on a fresh press
    EXPECT_EQ(world->vs.menu_cursor, 3);

    // Confirm on the last item opens the box; cancel sets its cursor back to 1.
    press(0, 0x100);
    EXPECT_EQ(world->vs.confirm_open, 1);
    EXPECT_EQ(world->vs.confirm_cursor, 1);
    press(0, 4); // left
    EXPECT_EQ(world->vs.confirm_cursor, 0);
    press(0, 0x200);
    EXPECT_EQ(world->vs.confirm_cursor, 1);
    press(0, 0x010);
    EXPECT_EQ(world->vs.confirm_open, 0);
    EXPECT_EQ(world->vs.round_state, kRoundMenu);

    // Holding confirm does not confirm again.
    press(0, 2); // wraps from 3 to 0
    EXPECT_EQ(world->vs.menu_cursor, 0);
    input.pads[0].held = 0x100;
    step(40);
    EXPECT_EQ(world->vs.round_state, kRoundMenu);
    input.pads[0].held = 0;
    press(0, 0x100);
    EXPECT_EQ(world->vs.round_state, kRoundChosen);
    step();
    EXPECT_EQ(world->vs.round_state, kRoundTally);
    step();
    EXPECT_EQ(world->vs.round_state, kRoundDone);
    EXPECT_EQ(world->vs.round_result, 2);
    // Fighter 0, on seat 0, stayed in and is counted at index 0. Fighter 1 had no durability and
    // is counted at 4 plus its seat, 2, which shows the seat and not the fighter index picks the
    // entry.
    EXPECT_EQ(world->vs.tallies[0], 1);
    EXPECT_EQ(world->vs.tallies[4 + 2], 1);
}

TEST_F(VersusFixture, BothOutTalliesNothing)
{
    fighter(0, 0, -1);
    fighter(1, 1, -1);
    world->fighters[0].combat.durability = 0;
    world->fighters[1].combat.durability = 0;
    world->vs.round_state = kRoundTally;
    // Starting at the tally skips the menu, so the cursor is set by hand: 2 gives result 4, as 0
    // gave 2 in the menu test.
    world->vs.menu_cursor = 2;
    step();
    EXPECT_TRUE(world_vs_nobody_in(*world));
    EXPECT_EQ(world->vs.round_result, 4);
    for (const std::int32_t t : world->vs.tallies) {
        EXPECT_EQ(t, 0);
    }
}

TEST(PadRepeat, FirstAfterTwentyThenEveryFour)
{
    VersusBlock::ButtonRepeat r{};
    r.held = 0x100;
    r.pressed = 0x100;
    std::vector<int> repeats;
    for (int call = 0; call < 40; ++call) {
        // pressed is set for call 0 alone while held stays on, so call 0 reports at once and the
        // hold then reports at 20, 24, 28, 32 and 36.
        pad_repeat_axis(r, 2, 30);
        if (r.repeat != 0) {
            repeats.push_back(call);
        }
        r.pressed = 0;
    }
    EXPECT_EQ(repeats, (std::vector<int>{0, 20, 24, 28, 32, 36}));
}

TEST(PadRepeat, StickFarOutRepeatsTwiceAsFast)
{
    struct Case {
        std::int16_t x;
        std::vector<int> calls;
    };
    // Both stick positions wait 20 calls for the first repeat; after that x = 100 repeats every 4
    // calls and x = 32767 every 2.
    const Case cases[] = {{100, {0, 20, 24, 28}}, {32767, {0, 20, 22, 24, 26, 28}}};
    for (const Case& c : cases) {
        VersusBlock::StickRepeat r{};
        std::vector<int> repeats;
        for (int call = 0; call < 30; ++call) {
            pad_stick_to_dpad(r, c.x, 0, 30);
            if (r.repeat != 0) {
                EXPECT_EQ(r.repeat, 8);
                repeats.push_back(call);
            }
        }
        EXPECT_EQ(repeats, c.calls) << c.x;
    }
}

} // namespace
