/*
 * Runs the help menu screen from entry to leaving, mostly against a ten-item table cooked into a
 * real pack in a temporary directory. HelpScreenRun builds and opens that pack, open_from enters
 * from a given state and updates up to the menu step, update plays one press and returns the cues,
 * and leave runs the fade-out and returns the exit state. open_from replaces the screen object but
 * not front_end.help_menu, so a second opening shows what the menu remembers: the cursor, the open
 * folder and the state to return to.
 */
#include "frontend/town/help_menu_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "packs/pack_builder.h"
#include "packs/pack_format.h"
#include "packs/pack_library.h"
#include "pc/pads/pad_state.h"
#include "support/core_pack.h"
#include "support/test_support.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/layouts/layout_table.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

// Top level: folder 0 and topic 1 (state 105); folder 0 holds seven items, among them
// folder 2, which holds topic 9 (state 42, a practice fight).
constexpr const char* kHelpScreenTable = "(item (state 159) (label \"A\"))\n"
                                         "(item (state 105) (label \"B\"))\n"
                                         "(item (parent 0) (state 159))\n"
                                         "(item (parent 0) (state 106))\n"
                                         "(item (parent 0) (state 107))\n"
                                         "(item (parent 0) (state 108))\n"
                                         "(item (parent 0) (state 109))\n"
                                         "(item (parent 0) (state 110))\n"
                                         "(item (parent 0) (state 111))\n"
                                         "(item (parent 2) (state 42))\n";

struct HelpScreenRun {
    explicit HelpScreenRun(bool with_table = true)
    {
        ui.cadence = 60;
        ui.font.glyphs = {{'A', 1}, {'B', 2}};
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 24.0f);
        front_end.world = world.get();
        // Stopping here leaves the Ui without the library and the path mapping, which is what
        // makes the table unreadable in the test that passes false.
        if (!with_table)
            return;
        const std::string text = kHelpScreenTable;
        PackBuilder builder;
        builder.add_entry(pack_kind_sexp, kPackNoId, "tables/pepper_talk.sexp",
                          std::vector<std::uint8_t>(text.begin(), text.end()));
        std::string error;
        EXPECT_TRUE(qt_test::write_core_pack(builder, dir.path() / "cooked", dir.path() / "data", error))
            << error;
        std::filesystem::create_directories(dir.path() / "data");
        EXPECT_TRUE(library.open((dir.path() / "data").string(), (dir.path() / "cooked").string(), error))
            << error;
        ui.packs = &library;
        // The table is looked up by its path, so the path has to be mapped to the pack that holds
        // it.
        ui.file_packs["tables/pepper_talk.sexp"] = "core";
    }
    // Drops the borrowed pointer to the library before the members are destroyed.
    ~HelpScreenRun() { ui.packs = nullptr; }

    // Enters the menu from a state and runs it to its menu step.
    void open_from(std::int32_t previous)
    {
        front_end.previous_state = previous;
        front_end.screen = HelpMenuScreen{};
        front_end.exit_index = -1;
        pepper_talk_enter(front_end, ui);
        ui.fade_phase = 2;
        // The bound keeps a screen that does not reach its menu step from hanging the test; the
        // assertion below then reports it.
        for (int i = 0; i < 200 && s().step != 2; ++i)
            update();
        // A failed ASSERT returns from open_from alone, so the calling test still runs on after
        // it.
        ASSERT_EQ(s().step, 2);
    }

    HelpMenuScreen& s() { return std::get<HelpMenuScreen>(front_end.screen); }

    std::vector<int> update(std::uint16_t pressed = 0)
    {
        ++front_end.update_count;
        // The draw list and the cues are emptied first, so what a test finds afterwards belongs to
        // this update.
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        // One press fills all three masks, so it is seen whichever of them the menu reads for a
        // given action.
        ui.pads[0].repeat = pressed;
        ui.pads[0].held = pressed;
        pepper_talk_update(front_end, ui);
        // The fade moves on here, after the screen's own update; without this call the fade-in and
        // fade-out would have nothing to advance them.
        ui_fade_step(ui);
        ui.pads[0] = PadState{};
        std::vector<int> cues;
        for (const UiCue& cue : ui.cues)
            cues.push_back(cue.cue);
        return cues;
    }

    // Runs the fade-out to its end and leaves; the exit index.
    std::int32_t leave()
    {
        // Step 4 is waited for before the leave call, and exit_index is read after it, so the
        // value includes whatever leaving changes.
        for (int i = 0; i < 200 && s().step != 4; ++i)
            update();
        pepper_talk_leave(front_end, ui);
        return front_end.exit_index;
    }

    // Members are destroyed in reverse order, so the directory goes last, after the library that
    // was opened on paths inside it.
    qt_test::TempDir dir;
    PackLibrary library;
    std::unique_ptr<World> world = std::make_unique<World>();
    FrontEnd front_end;
    Ui ui;
};

TEST(HelpMenuScreen, ATopicLeavesForItsTalkAndTheMenuComesBackThere)
{
    HelpScreenRun run;
    run.open_from(8);
    EXPECT_EQ(run.front_end.help_menu.return_state, 8);
    EXPECT_EQ(run.front_end.help_caller_state, 8);
    ASSERT_EQ(run.s().items.size(), 10u);
    // The list holds the whole table, while count covers just the open folder: items 0 and 1 are
    // the two without a parent.
    EXPECT_EQ(run.s().count, 2);
    EXPECT_EQ(run.s().shown, 2);
    // Down moves from item 0 to item 1, whose state 105 is the exit checked below.
    EXPECT_EQ(run.update(kPadDown), (std::vector<int>{3}));
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(run.s().step, 3);
    EXPECT_EQ(run.leave(), 105);
    EXPECT_EQ(run.front_end.help_caller_state, 8) << "the talk comes back to the menu";
    EXPECT_EQ(run.front_end.practice_kind, -1);

    // State 105 is one of the menu's own talks, so coming from it must not replace the 8 stored by
    // the first opening, or the menu would lose its way out.
    run.open_from(105);
    EXPECT_EQ(run.front_end.help_menu.return_state, 8) << "kept after the menu's talk";
    EXPECT_EQ(run.front_end.help_menu.cursor[0], 1) << "the cursor the player left";
}

TEST(HelpMenuScreen, FoldersOpenInPlaceAndBackComesOut)
{
    HelpScreenRun run;
    run.open_from(49);
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(run.s().step, 2) << "a folder keeps the menu";
    EXPECT_EQ(run.front_end.help_menu.parent, 0);
    EXPECT_EQ(run.front_end.help_menu.level, 1);
    run.update(); // the next update counts the folder's items
    EXPECT_EQ(run.s().count, 7);
    // Seven items are counted, but five rows are the most that show at once.
    EXPECT_EQ(run.s().shown, 5);
    // The new level starts at its first row, which is item 2, itself a folder.
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(run.front_end.help_menu.parent, 2);
    EXPECT_EQ(run.update(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(run.front_end.help_menu.parent, 0);
    EXPECT_EQ(run.front_end.help_menu.level, 1);
    EXPECT_EQ(run.update(kPadB), (std::vector<int>{8}));
    EXPECT_EQ(run.front_end.help_menu.parent, kHelpTopLevel);
    // With two items at the top the last one is row 1, and the cue is that of a cursor step, 3,
    // not the 8 of leaving a folder.
    EXPECT_EQ(run.update(kPadB), (std::vector<int>{3})) << "at the top: to the last item";
    EXPECT_EQ(run.front_end.help_menu.cursor[0], 1);
    EXPECT_EQ(run.s().step, 2) << "back never leaves";
}

TEST(HelpMenuScreen, APracticeFightAndThePortraitTalk)
{
    HelpScreenRun run;
    // Filling the slots with 3 first makes the values written on entry and on leaving stand out.
    // Slot 12 is the one the portrait script names by default.
    run.front_end.talk_context.actor_slot.fill(3);
    run.open_from(8);
    EXPECT_EQ(run.front_end.talk_context.actor_slot[12], 0);
    EXPECT_EQ(run.front_end.talk_context.actor_slot[11], -1);
    ASSERT_EQ(run.s().talk.ops.size(), 3u);
    EXPECT_EQ(run.s().talk.name, "pepper_talk_script");
    run.update(kPadA); // folder 0
    // Item 2 is the first child of folder 0, so the first pass opens it already. The search and
    // its bound of seven passes would still find it anywhere among the folder's seven items.
    for (int i = 0; i < 7 && run.front_end.help_menu.parent != 2; ++i) {
        if (help_menu_selected(run.front_end.help_menu, run.s().items) == 2)
            run.update(kPadA);
        else
            run.update(kPadDown);
    }
    ASSERT_EQ(run.front_end.help_menu.parent, 2);
    // Folder 2 holds item 9 alone, so the first row leads to state 42.
    EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
    EXPECT_EQ(run.leave(), 42);
    EXPECT_EQ(run.front_end.practice_kind, -1) << "item 9 has no practice kind";
    EXPECT_EQ(run.front_end.help_caller_state, 8) << "free play comes back to the menu";
    for (const std::int32_t slot : run.front_end.talk_context.actor_slot)
        EXPECT_EQ(slot, -1);
}

TEST(HelpMenuScreen, AnUnreadableTableLeavesTheMenuEmpty)
{
    // Two callers are tried because leaving does not simply go back to where the menu was opened:
    // from 49 it goes to 41, from 8 to 8.
    for (const std::int32_t from : {8, 49}) {
        HelpScreenRun run(false);
        testing::internal::CaptureStderr();
        run.open_from(from);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("help: "), std::string::npos) << said;
        EXPECT_TRUE(run.s().items.empty());
        EXPECT_EQ(run.update(kPadB), std::vector<int>{}) << "back does nothing";
        // With no item to select, accept counts as leaving the menu and still plays its cue.
        EXPECT_EQ(run.update(kPadA), (std::vector<int>{5}));
        EXPECT_EQ(run.leave(), from == 49 ? 41 : 8);
        EXPECT_EQ(run.front_end.help_caller_state, 0) << "left for good";
    }
}

TEST(HelpMenuScreen, ScrollButtonsOnlyForAFolderOfMoreThanFiveRows)
{
    HelpScreenRun run;
    LayoutTable second;
    second.name = "pepper_talk_sprites_2";
    // Row r shows sprite 3800 + r at y 100 + 50 r: the scroll buttons are rows 3 and 5, sprites
    // 3803 at y 250 and 3805 at y 350. Row 4 has no sprite.
    for (std::int32_t r = 0; r < 6; ++r)
        second.sprites.push_back(LayoutSprite{r == 4 ? -1 : 3800 + r, 500.0f, 100.0f + 50.0f * float(r), 258,
                                              0xFFFFFFFFu, 1.0f, 0});
    run.ui.layouts["pepper_talk"] = {second};
    run.open_from(8);
    run.update();
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3801).size(), 1u) << "row 1 always";
    EXPECT_TRUE(ui_test::seen_sprites_of(run.ui, 3803).empty()) << "two items: no scroll buttons";
    EXPECT_TRUE(ui_test::seen_sprites_of(run.ui, 3805).empty());
    run.update(kPadA); // folder 0: seven items
    // One more update is needed because the update that opened the folder had counted the top
    // level's two items.
    run.update();
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3803).size(), 1u);
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3805).size(), 1u);

    // A click on the down button steps like the pad: at the last row the list scrolls.
    for (int i = 0; i < 4; ++i)
        run.update(kPadDown);
    EXPECT_EQ(run.front_end.help_menu.cursor[1], 4);
    EXPECT_EQ(run.front_end.help_menu.scroll[1], 0);
    run.ui.pointer.present = true;
    // The point lies 5 pixels in from row 5's place (500, 350), well within the 64 x 24 texture
    // size seeded for the run.
    run.ui.pointer.x = 505.0f;
    run.ui.pointer.y = 355.0f;
    run.ui.pointer.moved = true;
    run.ui.pointer.clicked = true;
    EXPECT_EQ(run.update(), (std::vector<int>{3}));
    // update resets the pad but not the pointer, so a click left set would reach the next update
    // as well.
    run.ui.pointer.clicked = false;
    run.ui.pointer.moved = false;
    EXPECT_EQ(run.front_end.help_menu.cursor[1], 4);
    EXPECT_EQ(run.front_end.help_menu.scroll[1], 1);
    EXPECT_EQ(run.s().first, 4) << "measured before the step";
    run.update();
    // The number follows cursor plus scroll: 4 + 0 before the click took effect, 4 + 1 one update
    // later.
    EXPECT_EQ(run.s().first, 5);
}

} // namespace
