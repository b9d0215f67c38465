/*
 * Tests the notice shown for states that have no screen of their own. unknown_state_lines builds
 * the text and picks the target; unknown_state_enter stores both in the FallbackScreen held by
 * front_end.screen. unknown_state_update then waits for the fade-in, takes a press or click, fades
 * out and sets exit_index to the target. The fixture plays the part of the main loop between
 * updates.
 */
#include "frontend/fallback_screen.h"

#include <gtest/gtest.h>

#include <variant>

#include "frontend/front_end.h"
#include "frontend/fullwidth_text.h"
#include "frontend/screen_table.h"
#include "ui/text/ui_text.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"

namespace {

TEST(UnknownStateLines, NameTheStateAndWhereItGoes)
{
    FrontEnd front_end;
    front_end.states[0].name = "adjust";
    front_end.states[7].name = "unused_battle";
    front_end.states[16].name = "key_config";
    front_end.states[159].name = "none";
    struct Case {
        std::int32_t state;
        const char* first;
        const char* third;
        std::int32_t target;
    };
    // The number is printed in hex without padding, so 159 becomes 0x9F. States 0 and 16 go to 26
    // (0x1A), the other two to 40 (0x28).
    const Case cases[] = {
        {0, "State 0x0 adjust", "Any button goes on to 0x1A.", 26},
        {16, "State 0x10 key_config", "Any button goes on to 0x1A.", 26},
        {7, "State 0x7 unused_battle", "Any button goes on to 0x28.", 40},
        {159, "State 0x9F none", "Any button goes on to 0x28.", 40},
    };
    for (const Case& c : cases) {
        std::int32_t target = -1;
        const auto lines = unknown_state_lines(front_end, c.state, target);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[1], "is not ported yet.");
        EXPECT_EQ(lines[2], c.third);
        EXPECT_EQ(target, c.target);
    }
}

// Entered as the current state from a covered screen, with its notice in full-width codes.
class UnknownState : public ::testing::Test {
protected:
    // The name, the state and the screen alternative must be in place before unknown_state_enter,
    // which builds the notice from them.
    void SetUp() override
    {
        front_end.states[23].name = "net_lobby";
        front_end.state = 23;
        front_end.screen = FallbackScreen{};
        ui.cadence = 30;
        ui.fade_phase = 2;
        unknown_state_enter(front_end, ui);
    }

    // One frame: the fade steps after the screen's update, and input is cleared last, so a press
    // is seen by exactly one update.
    void update()
    {
        ui.draw_list.clear();
        unknown_state_update(front_end, ui);
        ui_fade_step(ui);
        ui.pads[0].pressed = 0;
        ui.pointer.clicked = false;
    }

    // std::get throws if the variant holds another screen, so a wrong alternative fails the test
    // at once.
    FallbackScreen& screen() { return std::get<FallbackScreen>(front_end.screen); }

    FrontEnd front_end;
    Ui ui;
};

TEST_F(UnknownState, EnterKeepsTheNotice)
{
    EXPECT_EQ(screen().shown_state, 23);
    EXPECT_EQ(screen().target, 40);
    EXPECT_EQ(screen().lines[1], ui_text_codes(ui, ascii_to_fullwidth("is not ported yet.")));
}

TEST_F(UnknownState, IgnoresInputWhileFadingInAndLeavesWhenBlack)
{
    update();
    EXPECT_EQ(ui.fade_phase, 3);
    EXPECT_EQ(ui.textures_in_use.size(), 0u); // no set 1680 in an empty catalogue
    // A press during the fade-in is lost.
    ui.pads[0].pressed = 0x8; // a direction counts once the fade is over
    update();
    EXPECT_EQ(screen().step, 1);
    int guard = 0;
    // The guard ends the loop after 100 updates, so a fade that never finishes cannot hang the
    // test.
    while (ui.fade_phase != 0 && guard++ < 100)
        update();
    EXPECT_TRUE(ui.cues.empty());
    EXPECT_EQ(front_end.exit_index, -1);
    // The same bit that was dropped during the fade now counts: the step becomes 2 and cue 5
    // plays, but exit_index stays -1 until the fade-out is done.
    ui.pads[0].pressed = 0x8;
    update();
    EXPECT_EQ(screen().step, 2);
    ASSERT_EQ(ui.cues.size(), 1u);
    EXPECT_EQ(ui.cues[0].cue, 5);
    EXPECT_EQ(front_end.exit_index, -1);
    guard = 0;
    while (front_end.exit_index < 0 && guard++ < 100)
        update();
    EXPECT_EQ(front_end.exit_index, 40);
    EXPECT_EQ(screen().step, 3);
}

TEST_F(UnknownState, AClickGoesOnToo)
{
    int guard = 0;
    do
        update();
    while (ui.fade_phase != 0 && guard++ < 100);
    ui.pointer.clicked = true;
    update();
    EXPECT_EQ(screen().step, 2);
}

TEST(ScreenTable, StatesWithoutScreensShowTheNotice)
{
    // Compares function pointers: the rows of these states must name the fallback's own update.
    for (const std::int32_t state : {7, 23, 159})
        EXPECT_EQ(screen_row(state).update, unknown_state_update) << state;
}

} // namespace
