/*
 * Checks the name entry screen through NameRig, which gives it a small grid and a nine-code buffer
 * to edit. The screen's step goes from 1, opening, to 2, input, then 4, fading out, and 5, done,
 * with 3 for the question about an empty name. Letters come from the grid or from the typed list
 * and are written straight into the buffer, where -1 ends the name. The last test compares the
 * timing of the opening with an external Python model.
 */
#include "frontend/garage/name_entry_state.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/front_end.h"
#include "frontend/shops/name_entry_screen.h"
#include "ui/support/seen_sprite.h"
#include "ui/text/ui_text_blocks.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr std::uint16_t kNamePadA = 0x100;
constexpr std::uint16_t kNamePadB = 0x200;
constexpr std::uint16_t kNamePadX = 0x400;
constexpr std::uint16_t kNamePadY = 0x800;
constexpr std::uint16_t kNamePadUp = 0x01;
constexpr std::uint16_t kNameLeftTrigger = 0x4000;
constexpr std::uint16_t kNameRightTrigger = 0x8000;
constexpr std::int32_t kNameCellLetter = 7; // every grid cell but the last of row 0 shows glyph 7

using Codes = std::array<std::int16_t, 9>;

// The name entry on a recording Ui: a grid of one letter with one empty cell, the front
// end's target a nine-code buffer of the test.
struct NameRig {
    Ui ui;
    FrontEnd front_end;
    std::unique_ptr<World> world = std::make_unique<World>();
    Codes name{-1, -1, -1, -1, -1, -1, -1, -1, -1};

    NameRig(std::int32_t caller, std::int32_t kind, Codes start = {-1, -1, -1, -1, -1, -1, -1, -1, -1})
        : name(start)
    {
        ui_test::seed_texture_sizes(ui, 4000, 20.0f, 20.0f);
        ui.font.glyphs['A'] = kNameCellLetter;
        ui.font.left.assign(16, 0);
        // Both metric lists hold sixteen entries, enough for the codes 0 to 9 that the tests
        // write.
        ui.font.advance.assign(16, 18);
        LayoutTable grid;
        grid.name = "name_entry_grid";
        grid.strings.assign(360, "A");
        grid.strings[14] = ""; // row 0, column 14 of page 0
        grid.count = 360;
        LayoutTable help;
        help.name = "name_entry_help_lines";
        help.layout = "string";
        help.strings = {"grid", "more", "end"};
        help.count = 3;
        ui.layouts["name_entry"] = {grid, help};
        front_end.world = world.get();
        // The target refers to the rig's own array, so edits show in name at once, and a rig has
        // to stay where it was built.
        front_end.name_target = name;
        front_end.name_target_kind = kind;
        front_end.screen = NameEntryScreen{};
        front_end.previous_state = caller;
        name_entry_enter(front_end, ui);
    }
    NameEntryScreen& s() { return std::get<NameEntryScreen>(front_end.screen); }
    std::vector<int> step(std::uint16_t pressed = 0, std::uint16_t repeat = 0)
    {
        ui.cues.clear();
        ui.draw_list.clear();
        ui.pads[0].pressed = pressed;
        // A press counts as a repeat too, as on the update where a button goes down; repeat alone
        // stands for a button that is still held, the form the tests use for X and Y.
        ui.pads[0].repeat = std::uint16_t(pressed | repeat);
        name_entry_update(front_end, ui);
        ui.pads[0] = SeatPad{};
        ++ui.tick;
        std::vector<int> cues;
        for (const UiCue& c : ui.cues)
            cues.push_back(c.cue);
        return cues;
    }
    void open()
    {
        // The first update brings the screen to step 1; the loop then runs until the input takes
        // over.
        step();
        while (s().step == 1)
            step();
    }
    void type(std::vector<std::int32_t> codes) { front_end.typed_letters = std::move(codes); }
    // Runs the fade-out; the exit index it sets.
    std::int32_t finish()
    {
        // The limit keeps a fade that never ends from hanging the test, and each pass checks that
        // the exit index is not set before step 5.
        for (int i = 0; i < 100 && s().step == 4; ++i) {
            EXPECT_EQ(front_end.exit_index, -1);
            step();
        }
        EXPECT_EQ(s().step, 5);
        return front_end.exit_index;
    }
};

TEST(NameEntryState, LengthIsTheFirstEndAmongNineCodes)
{
    // The length is the index of the first -1, so 5, 6, -1, 7 counts 2 and the 7 is ignored. Nine
    // codes without any -1 count as 0, not 9.
    const std::pair<Codes, std::int32_t> cases[] = {
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0},
        {{5, 6, -1, 7, -1, -1, -1, -1, -1}, 2},
        {{1, 2, 3, 4, 5, 6, 7, 8, -1}, 8},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 0},
    };
    for (const auto& [codes, length] : cases) {
        NameRig rig(14, 0, codes);
        rig.step();
        EXPECT_EQ(rig.s().length, length);
        EXPECT_EQ(rig.s().step, 1);
        EXPECT_EQ(rig.s().page_fade, 1.0f);
        EXPECT_EQ(rig.s().slide_x, 640.0f);
        EXPECT_EQ(rig.s().tab_row, 6);
        EXPECT_EQ(rig.s().clock, -1);
        EXPECT_TRUE(rig.s().song.shown);
        EXPECT_EQ(rig.s().song.y, 419);
    }
}

TEST(NameEntryState, EveryCallerTakesItsExit)
{
    // Pairs of caller and expected exit for a name that is not empty. 14 and 43 share exit 5, and
    // 8 and 0 both get 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{4, 2},  {14, 5}, {15, 4}, {33, 6}, {34, 3},
                                                           {43, 5}, {48, 1}, {8, 0},  {0, 0}};
    for (const auto& [caller, exit] : cases) {
        NameRig rig(caller, 0);
        rig.open();
        EXPECT_EQ(rig.s().step, 2);
        // The rig advances the tick after the update, so the update that reached step 2 saw one
        // less than the tick now.
        EXPECT_EQ(rig.s().clock, rig.ui.tick - 1);
        // Confirm ends the list: two letters and the confirm give the three cues, while the 9
        // behind it is thrown away when the list is emptied.
        rig.type({3, 4, kTypedConfirm, 9});
        EXPECT_EQ(rig.step(), (std::vector<int>{5, 5, 5}));
        EXPECT_TRUE(rig.front_end.typed_letters.empty());
        EXPECT_EQ(rig.s().step, 4);
        EXPECT_EQ(rig.ui.fade_phase, 1);
        EXPECT_EQ(rig.finish(), exit) << caller;
        EXPECT_EQ(rig.name, (Codes{3, 4, -1, -1, -1, -1, -1, -1, -1}));
        rig.ui.clear_colour = 0;
        name_entry_leave(rig.front_end, rig.ui);
        EXPECT_EQ(rig.ui.clear_colour, 0xFF000000u);
    }
}

TEST(NameEntryState, TypedListsDeleteAndOverflow)
{
    struct Case {
        Codes start;
        std::vector<std::int32_t> typed;
        Codes after;
        std::int32_t length;
        std::vector<int> cues;
    };
    // A list is applied in order within one update. In the last case the name is full, so 9 is
    // dropped without a cue, the backspace removes the 8 and the 0 then fits: cues 21 and 5,
    // length 8. The ninth code keeps its -1 throughout.
    const Case cases[] = {
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1},
         {3, 4, kTypedBackspace},
         {3, -1, -1, -1, -1, -1, -1, -1, -1},
         1,
         {5, 5, 21}},
        // Nothing to delete: no sound.
        {{-1, -1, -1, -1, -1, -1, -1, -1, -1},
         {kTypedBackspace},
         {-1, -1, -1, -1, -1, -1, -1, -1, -1},
         0,
         {}},
        // A ninth typed letter is dropped.
        {{1, 2, 3, 4, 5, 6, 7, -1, -1}, {8, 9}, {1, 2, 3, 4, 5, 6, 7, 8, -1}, 8, {5}},
        {{1, 2, 3, 4, 5, 6, 7, 8, -1}, {9, kTypedBackspace, 0}, {1, 2, 3, 4, 5, 6, 7, 0, -1}, 8, {21, 5}},
    };
    for (const Case& c : cases) {
        NameRig rig(14, 0, c.start);
        rig.open();
        rig.type(c.typed);
        EXPECT_EQ(rig.step(), c.cues);
        EXPECT_EQ(rig.name, c.after);
        EXPECT_EQ(rig.s().length, c.length);
        EXPECT_EQ(rig.s().step, 2);
    }
}

TEST(NameEntryState, GridLettersReplaceTheEighthAndAnEmptyCellOnlySounds)
{
    NameRig rig(14, 0, {1, 2, 3, 4, 5, 6, 7, 8, -1});
    rig.open();
    // On a full name a grid letter overwrites the eighth code, unlike a typed letter, which is
    // dropped.
    EXPECT_EQ(rig.step(kNamePadA), (std::vector<int>{5}));
    EXPECT_EQ(rig.name, (Codes{1, 2, 3, 4, 5, 6, 7, kNameCellLetter, -1}));
    EXPECT_EQ(rig.s().length, 8);

    NameRig empty(14, 0, {1, -1, -1, -1, -1, -1, -1, -1, -1});
    empty.open();
    // Column 14 of row 0 is the one empty cell: accepting there gives the cue but leaves the name
    // and its length as they were.
    empty.s().column = 14;
    EXPECT_EQ(empty.step(kNamePadA), (std::vector<int>{5}));
    EXPECT_EQ(empty.name, (Codes{1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(empty.s().length, 1);
    // X deletes, Y writes a space.
    EXPECT_EQ(empty.step(0, kNamePadY), (std::vector<int>{5}));
    EXPECT_EQ(empty.name, (Codes{1, 0, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(empty.step(0, kNamePadX), (std::vector<int>{21}));
    EXPECT_EQ(empty.step(0, kNamePadX), (std::vector<int>{21}));
    EXPECT_EQ(empty.name, (Codes{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(empty.s().length, 0);
}

TEST(NameEntryState, BackJumpsToTheEndTabFromPagesZeroAndOne)
{
    for (const std::int32_t page : {0, 1, 2}) {
        NameRig rig(14, 0);
        rig.open();
        rig.s().row = 3;
        if (page == 1) {
            EXPECT_EQ(rig.step(0, kNameRightTrigger), (std::vector<int>{9}));
        }
        // The left trigger wraps from page 0 to page 2, so this case reaches the end tab without
        // B, and B there changes nothing and stays silent.
        if (page == 2) {
            EXPECT_EQ(rig.step(kNameLeftTrigger), (std::vector<int>{9}));
        }
        EXPECT_EQ(rig.s().page, page);
        const std::vector<int> cues = rig.step(kNamePadB);
        EXPECT_EQ(rig.s().page, 2);
        EXPECT_EQ(rig.s().tab, 2);
        EXPECT_EQ(rig.s().row, 6);
        if (page == 2) {
            EXPECT_TRUE(cues.empty());
        } else {
            EXPECT_EQ(cues, (std::vector<int>{9}));
            EXPECT_EQ(rig.s().previous_page, page);
            EXPECT_EQ(rig.s().remembered_row, 3);
        }
        // Up from the end tab returns to the page it came from at the remembered row.
        rig.step(kNamePadUp);
        // In the trigger case page 2 was entered from page 0, so Up leads there; after B on page 1
        // it leads back to 1. Row 3 comes back in all three cases, so the trigger remembers the
        // row as B does.
        EXPECT_EQ(rig.s().page, page == 2 ? 0 : page);
        EXPECT_EQ(rig.s().row, 3);
    }
}

TEST(NameEntryState, LeavingTheEndTabUpwardsShowsThePageAtOnce)
{
    // Back from row 3 of page 0 keeps the page's fade whole; Up returns to page 0 at row 3
    // as it was, with no page fading in over it.
    NameRig rig(14, 0);
    rig.open();
    rig.s().row = 3;
    rig.step(kNamePadB);
    ASSERT_EQ(rig.s().page, 2);
    // Checked before Up, so that a fade restarted by Up would show in the last fade check.
    ASSERT_EQ(rig.s().page_fade, 1.0f);
    rig.step(kNamePadUp);
    EXPECT_EQ(rig.s().page, 0);
    EXPECT_EQ(rig.s().tab, 0);
    EXPECT_EQ(rig.s().row, 3);
    EXPECT_EQ(rig.s().page_fade, 1.0f);
    EXPECT_EQ(rig.s().previous_page, 0);
}

TEST(NameEntryState, AMachineNameSkipsPageOne)
{
    // Kind 1 leaves out page 1 both ways: right goes from 0 to 2, and left from 2 to 0. The second
    // rig, kind 0, lands on page 1.
    NameRig rig(4, 1);
    rig.open();
    EXPECT_EQ(rig.step(0, kNameRightTrigger), (std::vector<int>{9}));
    EXPECT_EQ(rig.s().page, 2);
    EXPECT_EQ(rig.s().row, 6);
    EXPECT_EQ(rig.step(0, kNameLeftTrigger), (std::vector<int>{9}));
    EXPECT_EQ(rig.s().page, 0);

    NameRig pilot(14, 0);
    pilot.open();
    pilot.step(0, kNameRightTrigger);
    EXPECT_EQ(pilot.s().page, 1);
}

TEST(NameEntryState, EmptyNamesByTargetKind)
{
    struct Case {
        std::int32_t kind;
        std::int32_t caller;
        Codes start;
        std::uint16_t answer_move; // a pad move on the question before accepting
        std::int32_t step_after;   // 2 back to the input, 4 leaving
        std::int32_t exit;
    };
    // Kinds 0 and 2 return to the input after an accept. Kind 1 does so on answer 1 but leaves on
    // answer 0, with exit 2 although caller 14 otherwise gives 5. Kind 3 leaves with exit 6 for
    // the same caller. An exit of -1 marks the cases that stay in the input, where no exit is
    // compared.
    const Case cases[] = {
        {0, 14, {-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 2, -1},
        {0, 14, {0, 0, 0, -1, -1, -1, -1, -1, -1}, 0, 2, -1}, // spaces only
        {2, 34, {-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 2, -1},
        {1, 4, {-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 2, -1},    // answer 1 keeps typing
        {1, 14, {-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0x04, 4, 2}, // answer 0: exit 2 whatever the caller
        {3, 14, {-1, -1, -1, -1, -1, -1, -1, -1, -1}, 0, 4, 6},
    };
    for (const Case& c : cases) {
        NameRig rig(c.caller, c.kind, c.start);
        rig.open();
        rig.type({kTypedConfirm});
        rig.step();
        EXPECT_EQ(rig.s().step, 3) << c.kind;
        EXPECT_EQ(rig.s().question_cursor, 1);
        // Confirming has already cleared the name, so the three spaces of the second case are gone
        // too.
        EXPECT_EQ(rig.name[0], -1);
        if (c.kind == 3) {
            // No button is pressed: this kind waits for no answer, and one update moves it on to
            // the fade.
            rig.step();
        } else {
            if (c.answer_move != 0)
                rig.step(c.answer_move);
            EXPECT_EQ(rig.step(kNamePadA), (std::vector<int>{5}));
        }
        EXPECT_EQ(rig.s().step, c.step_after) << c.kind;
        if (c.step_after == 2) {
            EXPECT_EQ(rig.s().length, 0);
        } else {
            EXPECT_EQ(rig.finish(), c.exit);
        }
    }
}

TEST(NameEntryState, TheMachineQuestionsAnswersTakeThePointerOnceShown)
{
    NameRig rig(4, 1);
    rig.open();
    rig.type({kTypedConfirm});
    rig.step();
    ASSERT_EQ(rig.s().step, 3);
    // The middle of the first rectangle serves as the point for answer 0.
    std::array<SpriteRect, 2> answers{};
    ui_text_block_choice_rects(rig.ui, rig.s().messages[1], answers);
    const auto point_at_yes = [&] {
        rig.ui.pointer.present = true;
        rig.ui.pointer.moved = true;
        rig.ui.pointer.x = (answers[0].x0 + answers[0].x1) / 2.0f;
        rig.ui.pointer.y = (answers[0].y0 + answers[0].y1) / 2.0f;
        rig.ui.pointer.last_items = nullptr;
    };
    // While the question is still opening its answers are not there to point at.
    rig.s().messages[1].active = true;
    // Marks the block as under way while it is not done; pointing at an answer must then leave the
    // cursor on 1.
    ASSERT_FALSE(rig.s().messages[1].done);
    point_at_yes();
    rig.step();
    EXPECT_EQ(rig.s().question_cursor, 1);
    for (int i = 0; i < 200 && !rig.s().messages[1].done; ++i)
        rig.step();
    ASSERT_TRUE(rig.s().messages[1].done);
    point_at_yes();
    rig.step();
    EXPECT_EQ(rig.s().question_cursor, 0);
}

TEST(NameEntryState, IntroMatchesTheFloatModel)
{
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_NAME_INTRO_MODEL;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    // Closed before the check, because a failing ASSERT returns from the test at once.
    pclose(pipe);
    ASSERT_TRUE(read);
    std::istringstream in(line);
    int passed = 0, stopped = 0, opaque = 0, count = 0;
    in >> passed >> stopped >> opaque >> count;
    // The four numbers start at 0, so a line that does not parse stops the test here.
    ASSERT_GT(passed, 0);

    NameRig rig(14, 0);
    rig.open();
    // -1 means not seen yet, so each event keeps the number of its first update, counted from 1
    // once the input is open.
    int seen_passed = -1, seen_stopped = -1, seen_opaque = -1;
    for (int update = 1; update < 200; ++update) {
        rig.step();
        if (seen_passed < 0 && rig.s().grid_alpha > 0.5f)
            seen_passed = update;
        // Compared exactly: the slide that began at 640 has to land on 289, not merely come near
        // it.
        if (seen_stopped < 0 && rig.s().slide_x == 289.0f)
            seen_stopped = update;
        if (seen_opaque < 0 && rig.s().header_alpha >= 1.0f)
            seen_opaque = update;
    }
    EXPECT_EQ(seen_passed, passed);
    EXPECT_EQ(seen_stopped, stopped);
    EXPECT_EQ(seen_opaque, opaque);
    EXPECT_EQ(rig.s().intro_count, count);
    EXPECT_EQ(rig.s().grid_alpha, 1.0f);
}

} // namespace
