/*
 * Drives the shared menu input functions with hand-set pads and pointer and checks the cursor, the
 * returned step and what is remembered between calls. The pointer keeps the last item it was over,
 * so several tests depend on the order of their calls. The last test covers the front end's name
 * entry: which buffer a typed name goes to and how the pilot's name is copied.
 */
#include "frontend/menu_input.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "frontend/front_end.h"
#include "save/game_options.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

// Six rows 40 high from y 100, and a pointer that is in use.
struct Menu {
    Ui ui;
    std::array<SpriteRect, 6> rows{};

    Menu()
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = {100.0f, 100.0f + 40.0f * float(i), 300.0f, 140.0f + 40.0f * float(i)};
        // The pointer is marked as in use here, so the tests set just its place and its flags.
        ui.pointer.present = true;
    }
    // Puts the pointer 10 below the row's top edge: row 5 covers y 300 to 340 and gets y 310.
    void point_at_row(int row, bool moved = true, bool clicked = false)
    {
        ui.pointer.x = 150.0f;
        ui.pointer.y = 110.0f + 40.0f * float(row);
        ui.pointer.moved = moved;
        ui.pointer.clicked = clicked;
    }
    // The rows stand for items first to first + 5, so with the default row 2 is item 12. Cues are
    // cleared first, so what is left afterwards comes from this one call.
    std::int32_t move(std::int32_t& cursor, std::int32_t first = 10)
    {
        ui.cues.clear();
        return ui_menu_move(ui, &cursor, first, 6, 0, 0, 3, rows);
    }
};

TEST(MenuInput, ThePointerMovesTheCursorOntoANewRowOnly)
{
    Menu m;
    std::int32_t cursor = 12;
    m.point_at_row(2);
    EXPECT_EQ(m.move(cursor), 0) << "resting on the cursor's own row";
    EXPECT_TRUE(m.ui.cues.empty());
    m.point_at_row(5);
    EXPECT_EQ(m.move(cursor), 1);
    EXPECT_EQ(cursor, 15);
    EXPECT_EQ(m.ui.cues.size(), 1u) << "the move sound";
    // The cursor is moved away by hand while the remembered item stays row 5. Without that memory
    // a resting pointer would pull the cursor back after every pad move.
    cursor = 11;
    m.point_at_row(5);
    EXPECT_EQ(m.move(cursor), 0) << "the same item as last time: the pointer rests";
    EXPECT_EQ(cursor, 11);
    // A click counts even though the pointer has not moved and the item is the remembered one.
    m.point_at_row(5, false, true);
    EXPECT_EQ(m.move(cursor), 1) << "a click on it moves there";
    EXPECT_EQ(cursor, 15);
    m.point_at_row(0, false, false);
    EXPECT_EQ(m.move(cursor), 0) << "neither moved nor clicked";
    EXPECT_EQ(cursor, 15);
}

TEST(MenuInput, LeavingTheRowsForgetsTheItem)
{
    Menu m;
    std::int32_t cursor = 10;
    m.point_at_row(3);
    EXPECT_EQ(m.move(cursor), 1);
    // Put back to 10 so that a second move onto row 3 would show.
    cursor = 10;
    // The rows begin at x 100, so the pointer is left of them all while its y is still row 3's.
    m.ui.pointer.x = 10.0f; // outside every row
    m.ui.pointer.moved = true;
    EXPECT_EQ(m.move(cursor), 0);
    EXPECT_EQ(m.ui.pointer.last_index, -1);
    m.point_at_row(3);
    EXPECT_EQ(m.move(cursor), 1) << "back on the old row counts as a new item";
    EXPECT_EQ(cursor, 13);
}

TEST(MenuInput, APadMoveWinsOverThePointer)
{
    Menu m;
    std::int32_t cursor = 12;
    m.point_at_row(5);
    // Down goes from 12 to 13, while the pointer on row 5 would have given 15.
    m.ui.pads[0].pressed = m.ui.pads[0].repeat = kPadDown;
    EXPECT_EQ(m.move(cursor), 1);
    EXPECT_EQ(cursor, 13);
    EXPECT_EQ(m.ui.pointer.last_items, nullptr) << "the pointer was not looked at";
}

TEST(MenuInput, TheWheelStepsAChoice)
{
    struct Case {
        std::int32_t count, value, wheel;
        bool wrap;
        std::int32_t result, after;
    };
    // A negative wheel raises the value and answers 1, a positive one lowers it and answers -1.
    // With wrap, 2 of 3 goes on to 0; without it the value stays and the answer is 0, as it is
    // with a single choice. A wheel of -2 takes 3 to 4 and still answers 1.
    const Case cases[] = {
        {1, 0, -1, true, 0, 0}, {3, 2, -1, true, 1, 0},  {3, 2, -1, false, 0, 2}, {3, 0, 1, true, -1, 2},
        {3, 0, 1, false, 0, 0}, {3, 1, 1, false, -1, 0}, {3, 1, 0, false, 0, 1},  {5, 3, -2, false, 1, 4},
    };
    for (const Case& c : cases) {
        Ui ui;
        ui.pointer.wheel = c.wheel;
        std::int32_t value = c.value;
        EXPECT_EQ(ui_cycle_choice(ui, value, 0, c.count, c.wrap, 0, 4), c.result)
            << c.count << " " << c.value << " " << c.wheel;
        EXPECT_EQ(value, c.after) << c.count << " " << c.value << " " << c.wheel;
    }
}

TEST(MenuInput, AClickOnAnArrowIsOnePadStepAndUsedUp)
{
    Menu m;
    const SpriteRect up{100.0f, 50.0f, 140.0f, 90.0f};
    // Both arrows lie clear of the rows, which cover y 100 to 340, so the pointer is never over an
    // arrow and a row at once.
    const SpriteRect down{100.0f, 400.0f, 140.0f, 440.0f};
    std::int32_t cursor = 0;
    std::int32_t top = 0;
    m.ui.pointer.x = 120.0f;
    m.ui.pointer.y = 420.0f;
    m.ui.pointer.clicked = true;
    const std::int32_t moved = ui_pointer_choice(m.ui, cursor, top, 4, 10, 0x40, m.rows, &up, &down);
    EXPECT_NE(moved, 0);
    EXPECT_EQ(cursor, 1);
    // The click is taken by the arrow, so nothing that looks at the pointer later acts on it
    // again.
    EXPECT_FALSE(m.ui.pointer.clicked);
    m.ui.pointer.y = 70.0f;
    m.ui.pointer.clicked = false;
    m.ui.pointer.moved = true;
    EXPECT_EQ(ui_pointer_choice(m.ui, cursor, top, 4, 10, 0, m.rows, &up, &down), 0)
        << "over the arrow, no click";
    m.point_at_row(3);
    // Over a row a move without a click is enough, unlike over an arrow.
    EXPECT_EQ(ui_pointer_choice(m.ui, cursor, top, 4, 10, 0, m.rows, &up, &down), 1);
    EXPECT_EQ(cursor, 3);
}

TEST(MenuInput, TheSnapshotDropsTheTriggersWhileTheMouseClicks)
{
    Ui ui;
    // With the mouse button held the top two bits go from all three fields, 0xc101 becoming
    // 0x0101, and the lower bits stay.
    ui.pads[0].held = ui.pads[0].pressed = ui.pads[0].repeat = 0xc101;
    PadState copy{};
    menu_input_snapshot(copy, ui);
    EXPECT_EQ(copy.held, 0xc101);
    ui.pointer.held = true;
    menu_input_snapshot(copy, ui);
    EXPECT_EQ(copy.held, 0x0101);
    EXPECT_EQ(copy.pressed, 0x0101);
    EXPECT_EQ(copy.repeat, 0x0101);
}

TEST(MenuInput, NameTargetsAndThePilotsName)
{
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    front_end.world = world.get();
    std::array<std::int16_t, 9> buffer{};
    front_end_name_target(front_end, 2, buffer);
    EXPECT_EQ(front_end.name_target_kind, 2);
    // The target refers to the caller's buffer and is not a copy, so the buffer has to live as
    // long as the target is in use.
    EXPECT_EQ(front_end.name_target.data(), buffer.data());
    front_end_name_target(front_end, 4, world->profile.pilot_name);
    // Kind 1 is given with an empty buffer here, which is refused and leaves the earlier target in
    // place.
    front_end_name_target(front_end, 1, {});
    EXPECT_EQ(front_end.name_target.data(), buffer.data()) << "kind 4 and no buffer change nothing";
    // With garage 10 the call keeps the earlier target, so the kind is still 2.
    front_end.hangar_garage = 10;
    front_end_name_garage(front_end);
    EXPECT_EQ(front_end.name_target_kind, 2);
    front_end_name_pilot(front_end);
    EXPECT_EQ(front_end.name_target_kind, 0);
    EXPECT_EQ(front_end.name_target.data(), world->profile.pilot_name.data());

    front_end.player_name = {7, -1};
    world->profile.pilot_name.fill(-1);
    front_end_copy_player_name(front_end);
    EXPECT_EQ(front_end.player_name, (std::vector<std::int16_t>{7, -1})) << "a blank name keeps the default";
    // All ten places are used and no -1 ends the name, so the copy has to add its own and comes to
    // eleven entries.
    world->profile.pilot_name = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    front_end_copy_player_name(front_end);
    EXPECT_EQ(front_end.player_name, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}));
    // The copy stops at the first -1, so the codes 5 to 10 behind it are left out.
    world->profile.pilot_name[3] = -1;
    front_end_copy_player_name(front_end);
    EXPECT_EQ(front_end.player_name, (std::vector<std::int16_t>{1, 2, 3, -1}));
}

} // namespace
