/*
 * Checks the text of the viewer's traces: ai_trace_lines gives a line for a computer pilot,
 * step_trace_line one for fighter 0. Whole lines are compared, so a changed label, order or number
 * of decimals fails here. The worlds are filled by hand and not stepped, and numbers left unset
 * are expected as zeros.
 */
#include "battle/viewer/viewer_traces.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "world/fixed/fixed_point.h"
#include "world/world.h"

namespace {

using fixed::kOne;

// Builds a world whose one fighter, in slot 2, is flown by the computer, which seat -1 stands for.
// Fractions multiply kOne before dividing, so the integer division loses nothing.
std::unique_ptr<World> world_with_pilot()
{
    auto world = std::make_unique<World>();
    world->step_count = 42;
    world->random = 17;
    FighterSlot& f = world->fighters[2];
    f.in_use = 1;
    f.seat = -1;
    f.position[0] = kOne * 3 / 2;
    f.position[2] = -2 * kOne;
    f.heading = 0x40000000u; // a quarter turn
    f.move_state = 3;
    AiState& ai = world->ai[2];
    ai.state = 2;
    ai.step = 3;
    ai.pattern = 5;
    ai.target = 0;
    ai.chase_timer = -7;
    ai.target_distance = kOne * 5 / 2;
    ai.saved_axes[0] = kOne;
    ai.saved_axes[1] = -kOne / 2;
    // The third axis stays unset and must show as 0.00.
    ai.saved_axes[3] = kOne / 4;
    ai.saved_buttons = 0x41;
    ai.route_node_next = 4;
    ai.route_node = 1;
    ai.route_kind = 3;
    ai.route_segment = 2;
    ai.route_point[0] = 3 * kOne;
    ai.route_point[1] = kOne / 2;
    ai.route_point[2] = -kOne;
    ai.state_timer = 11;
    ai.step_timer = -2;
    return world;
}

TEST(ViewerTraces, AiLineOfAComputerPilot)
{
    const std::unique_ptr<World> world = world_with_pilot();
    // Step 3 is printed by its name, route_upd, the buttons 0x41 in hex without a prefix, and the
    // heading as 0.25 * 360 = 90.0 degrees.
    EXPECT_EQ(ai_trace_lines(*world),
              "ai 42 slot 2 state 2 route_upd mode 5 target 0 mem -7 dist 2.50 pos 1.50 0.00 -2.00 hd 90.0 "
              "motion 3 axes 1.00 -0.50 0.00 0.25 buttons 41 route 4/1 kind 3 seg 2 from 3.00 0.50 -1.00 "
              "timers 11 -2 rng 17\n");
}

TEST(ViewerTraces, AiLinesOnlyForPresentComputerPilots)
{
    std::unique_ptr<World> world = world_with_pilot();
    world->fighters[0].in_use = 1; // seat 0
    world->fighters[1].in_use = 1;
    world->fighters[1].seat = -2; // stands still
    world->fighters[4].seat = -1; // not present
    world->fighters[5].in_use = 1;
    world->fighters[5].seat = -1;
    // Step 31 is past the last name, so the line shows a question mark.
    world->ai[5].step = 31;
    const std::string lines = ai_trace_lines(*world);
    ASSERT_EQ(lines.rfind("ai 42 slot 2 state 2 route_upd ", 0), 0u) << lines;
    const std::size_t second = lines.find("\nai 42 slot 5 state 0 ? mode 0 ");
    ASSERT_NE(second, std::string::npos) << lines;
    // The newline that ends the second line is the last character, so no third pilot was printed.
    EXPECT_EQ(lines.find('\n', second + 1), lines.size() - 1) << lines;
}

TEST(ViewerTraces, AiStateNames)
{
    struct Case {
        int index;
        const char* name;
    };
    // Names end at index 30; the rows outside 0 to 30, on either side, must give the question
    // mark.
    const Case cases[] = {
        {0, "stand_fire"}, {1, "stand_fire_upd"}, {9, "search_upd"},     {10, "pause4"}, {18, "ram_coast"},
        {20, "crate"},     {21, "rk_aim"},        {30, "rk_strafe_upd"}, {31, "?"},      {255, "?"},
        {-1, "?"}};
    for (const Case& c : cases)
        EXPECT_STREQ(ai_state_name(c.index), c.name) << c.index;
}

TEST(ViewerTraces, StepLineOfFighterZero)
{
    auto world = std::make_unique<World>();
    world->step_count = 120;
    FighterSlot& f = world->fighters[0];
    f.in_use = 1;
    f.move_state = 4;
    f.move_phase = 1;
    f.motion = 10;
    f.motion_time = std::uint32_t(kOne * 5 / 4);
    f.position[1] = kOne / 8;
    f.velocity[2] = -kOne / 16;
    f.heading = 0xC0000000u; // three quarters of a turn
    f.collision_flags = 0x1a;
    f.head_height = 3 * kOne;
    EXPECT_EQ(step_trace_line(*world),
              "step 120 state 4 mode 1 clip 10 phase 1.25 pos 0.0000 0.1250 0.0000 vel 0.0000 0.0000 -0.0625 "
              "heading 270.00 air contact 1a head 3.000\n");
    f.grounded = 1;
    EXPECT_NE(step_trace_line(*world).find(" ground contact "), std::string::npos);
}

} // namespace
