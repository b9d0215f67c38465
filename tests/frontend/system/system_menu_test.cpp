/*
 * Drives the system menu through its enter, update and leave functions with hand-made pad and
 * pointer input. The fixture supplies a layout with places for five items, opens the menu as if
 * from a given state and then runs it one update at a time. Tests follow the cursor, the cues and
 * the screen's step, from 2 while it takes input, to 3 once an item is accepted, to 4 when the
 * exit is set. The fade phase is set by hand, as the fixture never steps the fade.
 */
#include "frontend/system/system_menu.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/state_id.h"
#include "ui/layouts/layout_table.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/ui_frame.h"

namespace {

constexpr std::uint16_t kSysUp = 0x1;
constexpr std::uint16_t kSysDown = 0x2;
constexpr std::uint16_t kSysStart = 0x10;
constexpr std::uint16_t kSysBack = 0x20;

class SystemMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui_test::seed_texture_sizes(ui, 4000, 40.0f, 20.0f);
        LayoutTable positions;
        positions.name = "system_item_positions";
        positions.layout = "Float";
        // Five x, y pairs, one for each item, 50 apart downwards. The help table below has only
        // four lines, so the last item has none.
        positions.values = {100, 100, 100, 150, 100, 200, 100, 250, 100, 300};
        LayoutTable help;
        help.name = "system_help_lines";
        help.layout = "Words";
        help.count = 4;
        help.strings = {"a", "b", "c", "d"};
        ui.layouts["system"] = LayoutFile{positions, help};
    }

    // `previous_state` has to be set before `system_enter`, since the starting cursor depends on
    // it. The first update runs with the fade in phase 2 and the second in phase 0, which brings
    // the screen to step 2. A test may open the menu again, but `exit_index` is not reset here.
    void open(std::int32_t from)
    {
        front_end.previous_state = from;
        front_end.state = state_number(StateId::kSystem);
        front_end.screen = SystemMenuScreen{};
        system_enter(front_end, ui);
        ui.fade_phase = 2;
        step(); // step 0
        ui.fade_phase = 0;
        step(); // the fade-in is over
    }

    // `pressed` is a fresh press and also counts as repeat and held, while `repeat` alone stands
    // for a button kept down. Pad, click and movement are cleared after the update, so input lasts
    // for one step; the pointer's position stays.
    void step(std::uint16_t pressed = 0, std::uint16_t repeat = 0)
    {
        ui_begin_frame(ui);
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = std::uint16_t(pressed | repeat);
        ui.pads[0].held = std::uint16_t(pressed | repeat);
        system_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ui.pointer.clicked = false;
        ui.pointer.moved = false;
    }

    SystemMenuScreen& screen() { return std::get<SystemMenuScreen>(front_end.screen); }

    std::vector<int> cues() const
    {
        std::vector<int> out;
        for (const UiCue& c : ui.cues)
            out.push_back(c.cue);
        return out;
    }

    // Takes effect in the next `step`, which also uses up the click and the movement.
    void point_at(float x, float y, bool click)
    {
        ui.pointer.present = true;
        ui.pointer.x = x;
        ui.pointer.y = y;
        ui.pointer.moved = true;
        ui.pointer.clicked = click;
    }

    Ui ui;
    FrontEnd front_end;
};

TEST_F(SystemMenuTest, CursorStartsOnTheItemTheMenuCameFrom)
{
    struct Case {
        StateId from;
        std::int32_t item;
    };
    // The states not tied to an item, such as the garage, start on item 0.
    const Case cases[] = {{StateId::kSaveLoad, 1},  {StateId::kOptions, 3},  {StateId::kKeepSv, 2},
                          {StateId::kSaveFiles, 1}, {StateId::kSaveMenu, 0}, {StateId::kGarage, 0}};
    for (const Case& c : cases) {
        open(state_number(c.from));
        EXPECT_EQ(screen().entered_from, state_number(c.from));
        EXPECT_EQ(screen().cursor, c.item) << state_number(c.from);
        EXPECT_EQ(screen().step, 2);
        EXPECT_EQ(screen().banner_start, ui.tick);
    }
}

TEST_F(SystemMenuTest, BackOnlyMovesToTheGarageItemOnce)
{
    open(state_number(StateId::kGarage));
    step(kSysBack);
    EXPECT_EQ(screen().cursor, 4);
    EXPECT_EQ(cues(), std::vector<int>{3});
    // With the cursor already on item 4 a second Back does nothing: no cue, no accept and no exit.
    step(kSysBack);
    EXPECT_EQ(screen().cursor, 4);
    EXPECT_TRUE(cues().empty());
    EXPECT_EQ(screen().step, 2);
    EXPECT_EQ(front_end.exit_index, -1);
}

TEST_F(SystemMenuTest, UpWrapsOnlyOnAFreshPress)
{
    open(state_number(StateId::kGarage));
    step(0, kSysUp); // held, repeating: stays at the top
    EXPECT_EQ(screen().cursor, 0);
    step(kSysUp);
    EXPECT_EQ(screen().cursor, 4);
    EXPECT_EQ(cues(), std::vector<int>{3});
    step(kSysDown);
    EXPECT_EQ(screen().cursor, 0);
}

TEST_F(SystemMenuTest, PicturesAndPointerOnlyWithTenPlaces)
{
    open(state_number(StateId::kGarage));
    EXPECT_EQ(ui_test::seen_sprites_of(ui, 2636).size(), 1u); // item 0's normal picture
    EXPECT_EQ(ui_test::seen_sprites_of(ui, 2637).size(), 1u); // and its selected one
    // With 40 by 20 textures item 1 covers x 100 to 140 and y 150 to 170, so this point lies
    // inside it. Moving there only selects the item; the click afterwards accepts it.
    point_at(110.0f, 155.0f, false);                          // over item 1
    step();
    EXPECT_EQ(screen().cursor, 1);
    EXPECT_EQ(screen().step, 2);
    point_at(110.0f, 155.0f, true);
    step();
    EXPECT_EQ(screen().step, 3); // a click on the current item accepts

    // Nine values leave the last pair incomplete, and then no item gets a picture or answers the
    // pointer, not even those whose pairs are whole. The pad still works.
    ui.layouts["system"][0].values.resize(9);
    open(state_number(StateId::kGarage));
    EXPECT_TRUE(ui_test::seen_sprites_of(ui, 2636).empty());
    point_at(110.0f, 155.0f, true);
    step();
    EXPECT_EQ(screen().cursor, 0);
    EXPECT_EQ(screen().step, 2); // a click hits no item
    step(kSysDown);
    EXPECT_EQ(screen().cursor, 1);
    step(kSysStart);
    EXPECT_EQ(screen().step, 3);
    EXPECT_EQ(cues(), std::vector<int>{5});
}

TEST_F(SystemMenuTest, ExitIsTheItemOnceBlack)
{
    for (std::int32_t item = 0; item < SystemMenuScreen::kItems; ++item) {
        open(state_number(StateId::kGarage));
        // Cleared for each round, as the exit of the round before would otherwise still be set.
        front_end.exit_index = -1;
        for (std::int32_t i = 0; i < item; ++i)
            step(kSysDown);
        step(kSysStart);
        EXPECT_EQ(screen().step, 3);
        EXPECT_FALSE(screen().song.shown);
        step();
        EXPECT_EQ(front_end.exit_index, -1); // still fading
        // The exit waits for this phase; the update before it, still fading, left `exit_index` at
        // -1.
        ui.fade_phase = 2;
        step();
        EXPECT_EQ(front_end.exit_index, item);
        EXPECT_EQ(screen().step, 4);
    }
    // Any colour but black will do, so that the reset in `system_leave` can be seen.
    ui.clear_colour = 0xFF102030u;
    system_leave(front_end, ui);
    EXPECT_EQ(ui.clear_colour, 0xFF000000u);
}

TEST_F(SystemMenuTest, HelpTexts)
{
    EXPECT_EQ(system_help_text(ui, 0), "a");
    EXPECT_EQ(system_help_text(ui, 3), "d");
    // An index past the four lines gives an empty text, for the fifth item as for one beyond the
    // menu.
    EXPECT_EQ(system_help_text(ui, 4), ""); // no garage line in this layout
    EXPECT_EQ(system_help_text(ui, 5), "");
}

} // namespace
