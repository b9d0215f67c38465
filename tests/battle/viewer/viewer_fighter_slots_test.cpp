/*
 * Checks two calls that alter a built world. dummy_report stands a fighter at a signed distance
 * along fighter 0's heading and prints where it went; seat0_fighter_force_state opens the stage
 * gate tied to seat 0. Table cases get a fresh world from WorldBuilder, so none sees what another
 * left. Positions are 16.16 fixed point, and headings are 32-bit fractions of a turn.
 */
#include "battle/viewer/viewer_fighter_slots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "pc/settings/launch_options.h"
#include "world/fighter/fighter_queries.h"
#include "world/fixed/fixed_point.h"
#include "world/stage/stage_gates.h"
#include "world/support/world_builder.h"
#include "world/world.h"

namespace {

using fixed::kOne;

struct DummyCase {
    const char* name;
    float distance;
    bool away;
    std::int32_t at[3];    // 16.16
    std::uint32_t heading; // the dummy's
};

// Fighter 0 stands at (10, 1, -4) facing +x (a quarter turn): "ahead" is +x.
TEST(DummyReport, StandsAheadOfFighterZero)
{
    // The first row adds 2.5 to fighter 0's x of 10, giving 25 / 2 = 12.5. The dummy's heading is
    // fighter 0's plus half a turn, 0x40000000 + 0x80000000, or the same heading when away. It
    // isn't aimed at fighter 0's position: at distance -1 the dummy stands at x 9 and looks along
    // -x, with its back to fighter 0.
    const DummyCase cases[] = {
        {"facing fighter 0", 2.5f, false, {25 * kOne / 2, kOne, -4 * kOne}, 0xC0000000u},
        {"facing away", 2.5f, true, {25 * kOne / 2, kOne, -4 * kOne}, 0x40000000u},
        {"distance 0", 0.0f, false, {10 * kOne, kOne, -4 * kOne}, 0xC0000000u},
        {"behind", -1.0f, false, {9 * kOne, kOne, -4 * kOne}, 0xC0000000u},
        // Not a number stands the dummy on fighter 0.
        {"not a number",
         std::numeric_limits<float>::quiet_NaN(),
         false,
         {10 * kOne, kOne, -4 * kOne},
         0xC0000000u},
    };
    for (const DummyCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldBuilder b;
        FighterSlot& lead = b.fighter(0, 0, {10 * kOne, kOne, -4 * kOne});
        lead.heading = 0x40000000u;
        std::unique_ptr<World> world = b.build();
        // The entry is fetched before dummy_report and read after it, so it must stay in place
        // while its player and pilot_team are rewritten.
        BattleSlotEntry* entry = battle_slot_entry(*world, 2);
        ASSERT_NE(entry, nullptr);
        entry->level = 7; // the rest of the entry is left alone
        LaunchOptions options;
        options.dummy_build = 0;
        options.dummy_distance = c.distance;
        options.dummy_away = c.away;
        testing::internal::CaptureStdout();
        dummy_report(*world, options, 2);
        const std::string printed = testing::internal::GetCapturedStdout();
        const FighterSlot& dummy = world->fighters[2];
        EXPECT_EQ(dummy.seat, -2);
        EXPECT_EQ(dummy.position[0], c.at[0]);
        EXPECT_EQ(dummy.position[1], c.at[1]);
        EXPECT_EQ(dummy.position[2], c.at[2]);
        EXPECT_EQ(dummy.heading, c.heading);
        EXPECT_EQ(entry->player, -1);
        EXPECT_EQ(entry->pilot_team, -1);
        EXPECT_EQ(entry->level, 7);
        char line[160];
        std::snprintf(line, sizeof line, "dummy: slot 2 build 0 at %.2f %.2f %.2f durability %d\n",
                      double(c.at[0]) / kOne, double(c.at[1]) / kOne, double(c.at[2]) / kOne,
                      dummy.combat.durability);
        EXPECT_EQ(printed, line);
    }
}

// The yaw turns the unit step with the simulation's sine table: an eighth of a turn
// puts the dummy on the diagonal.
TEST(DummyReport, DiagonalThroughTheSineTable)
{
    WorldBuilder b;
    b.fighter(0, 0, {0, 0, 0}).heading = 0x20000000u;
    std::unique_ptr<World> world = b.build();
    LaunchOptions options;
    options.dummy_build = 0;
    options.dummy_distance = 4.0f;
    testing::internal::CaptureStdout();
    dummy_report(*world, options, 1);
    const std::string printed = testing::internal::GetCapturedStdout();
    std::int32_t ux = 0;
    std::int32_t uz = 0;
    // Turning a unit step along +z by an eighth of a turn gives about 46341 on both axes. Times 4
    // * kOne that is about 1.2e10, beyond 32 bits, hence the 64-bit product before round16_sat
    // brings it back to 16.16.
    fixed::rotate_xz_fixed(0, kOne, 0x20000000u, ux, uz);
    EXPECT_EQ(world->fighters[1].position[0], fixed::round16_sat(std::int64_t(ux) * 4 * kOne));
    EXPECT_EQ(world->fighters[1].position[2], fixed::round16_sat(std::int64_t(uz) * 4 * kOne));
    EXPECT_NEAR(fixed::to_double(world->fighters[1].position[0]), 4.0 * std::sqrt(0.5), 1e-4);
    EXPECT_EQ(printed.rfind("dummy: slot 1 build 0 at 2.83 0.00 2.83 durability ", 0), 0u) << printed;
}

// One call: the stage before it, the expected result, and the door after it.
struct GateCase {
    const char* name;
    std::uint8_t active;
    std::int32_t gate;
    std::int32_t type;
    std::uint8_t state;
    std::int32_t timer;
    std::uint8_t result;
    std::uint8_t state_after;
    std::int32_t timer_after;
    std::uint32_t flags_after;
};

// Seat 0's entry gate opened by command: its door marked 0x800, its timer mirrored
// (60 - timer) unless idle, its state by its type; the result is the block's active byte.
TEST(Seat0FighterForceState, OpensSeatZerosGate)
{
    // A closing door at timer 20 comes back at 60 - 20 = 40, while the idle one, in state 0, goes
    // from 25 to 0. Type 6 ends in state 7, type 8 in state 11 and type 2 in state 0. A door
    // already in state 8 is left as it was and gives 0, though the block is active.
    const GateCase cases[] = {
        {"idle door", 1, 0, 6, 0, 25, 1, 7, 0, 0x800},
        {"closing door turns back", 1, 0, 6, 9, 20, 1, 7, 40, 0x800},
        {"inert prop", 1, 0, 8, 9, 20, 1, 11, 40, 0x800},
        {"other type", 1, 0, 2, 0, 0, 1, 0, 0, 0x800},
        {"already opening", 1, 0, 6, 8, 30, 0, 8, 30, 0},
        {"block not active", 0, 0, 6, 0, 0, 0, 0, 0, 0},
        {"no gate for seat 0", 1, -1, 6, 0, 0, 0, 0, 0, 0},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldBuilder b;
        StageState& stage = b.stage();
        stage.active = c.active;
        stage.prop_count = 2;
        // The gate column just says whether seat 0 has a gate: 0 or more links it to prop 1, which
        // a prop_count of 2 keeps in range, and a negative one stores -1.
        stage.gates[0] = c.gate < 0 ? -1 : 1;
        StageProp& door = stage.props[1];
        door.type = c.type;
        door.state = c.state;
        door.timer = c.timer;
        std::unique_ptr<World> world = b.build();
        EXPECT_EQ(seat0_fighter_force_state(*world), c.result);
        const StageProp& after = world->stage.props[1];
        EXPECT_EQ(after.state, c.state_after);
        EXPECT_EQ(after.timer, c.timer_after);
        EXPECT_EQ(after.flags, c.flags_after);
    }
}

} // namespace
