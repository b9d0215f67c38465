/*
 * Drives the key configuration screen one frame at a time over a made-up layout and checks what it
 * stores, sounds and draws. KeyConfigRun owns the world, options, front end and Ui; its update()
 * feeds one pad word and leaves the cues and sprites of that frame to be read. The tests first run
 * the screen to step 2, where it takes input, then walk the cursor and press. Working buttons live
 * in the screen and are checked in the profile and seat 0 after key_config_leave. A last group
 * plays random presses against an external Python model, which must end with the same eight
 * buttons.
 */
#include "frontend/options/key_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "save/game_options.h"
#include "support/test_support.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/game_state/game_state_reset.h"
#include "world/world.h"

namespace {

constexpr float kKcTestRowX = 100.0f;

// Row 2 is at 20 + 34 * 2 = 88. The pitch of 34 exceeds the seeded texture height of 32, so
// neighbouring plates do not overlap and a click 5 below a row's top belongs to that row alone.
float kc_test_row_y(int row)
{
    return 20.0f + 34.0f * float(row);
}

// Rows at (100, 20 + 34 r); labels 3000 + r; arrows 3100 + a; the pad picture of button
// N is 3200 + N; choice pictures 3300 + value (control), 3310 (view), 3320 (beginner);
// button icons 3400 + button; arrow x 10, 20, 30, 40 then 50, 60, 70, 80.
std::vector<LayoutTable> kc_test_layout()
{
    LayoutTable rows;
    rows.name = "key_config_sprites_2";
    // Plates fill slots 0..12, labels 14..26 and arrows 28..31. Slots 13 and 27 stay
    // default-constructed, so the offsets 14 and 28 must be kept if the row count changes.
    rows.sprites.resize(32);
    for (int r = 0; r < kKeyConfigRows; ++r) {
        rows.sprites[std::size_t(r)] =
            LayoutSprite{1597, kKcTestRowX, kc_test_row_y(r), 257, 0xFFFFFFFFu, 1.0f, 0};
        rows.sprites[std::size_t(14 + r)] =
            LayoutSprite{3000 + r, 120.0f, kc_test_row_y(r), 258, 0xFFFFFFFFu, 1.0f, 0};
    }
    // The arrows sit at (1, 1) on purpose: the draw test expects them elsewhere, which shows that
    // their place does not come from these sprites.
    for (int a = 0; a < 4; ++a)
        rows.sprites[std::size_t(28 + a)] = LayoutSprite{3100 + a, 1.0f, 1.0f, 260, 0xFFFFFFFFu, 1.0f, 0};
    LayoutTable pad;
    pad.name = "key_config_sprites";
    for (int b = 0; b < 8; ++b)
        pad.sprites.push_back(LayoutSprite{3200 + b, 400.0f, 300.0f, 260, 0xFFFFFFFFu, 1.0f, 0});
    LayoutTable arrows;
    arrows.name = "key_config_arrow_x";
    arrows.values = {10, 20, 30, 40, 50, 60, 70, 80};
    arrows.count = 8;
    // Builds a table of consecutive numbers: base 3400 with count 8 gives 3400..3407. The count is
    // set beside the values because a look-up at index 8 is expected to give -1.
    auto numbers = [](const char* name, int base, int count) {
        LayoutTable t;
        t.name = name;
        for (int i = 0; i < count; ++i)
            t.values.push_back(base + i);
        t.count = count;
        return t;
    };
    LayoutTable help;
    help.name = "key_config_help_lines";
    help.count = kKeyConfigRows;
    for (int r = 0; r < kKeyConfigRows; ++r)
        help.strings.push_back("HELP" + std::to_string(r));
    return {rows,
            pad,
            arrows,
            numbers("key_config_control_sprites", 3300, 2),
            numbers("key_config_view_sprites", 3310, 2),
            numbers("key_config_newbie_sprites", 3320, 2),
            numbers("key_config_button_icons", 3400, 8),
            help};
}

// Holds everything one screen needs. The front end keeps raw pointers to options and world, which
// are members of the same object, so a run must stay where it was built and must not be copied.
struct KeyConfigRun {
    KeyConfigRun()
    {
        ui.cadence = 60;
        ui.fade_phase = 2;
        // The size list must reach past the highest picture number in the layout, 3407 for the
        // last button icon.
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 32.0f);
        ui.layouts["key_config"] = kc_test_layout();
        world->profile.buttons = default_player_buttons();
        front_end.game_options = &options;
        front_end.world = world.get();
        front_end.options_return = 39;
        front_end.screen = KeyConfigScreen{};
    }

    KeyConfigScreen& screen() { return std::get<KeyConfigScreen>(front_end.screen); }

    // Plays one frame. Cues and sprites are cleared first, so after a call they describe that
    // frame only, and a test has to read them before the next update.
    void update(std::uint16_t pressed = 0)
    {
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        // The same word goes in as press and as repeat, so each call acts as a fresh press and no
        // release frame is needed between two equal presses.
        ui.pads[0].repeat = pressed;
        key_config_update(front_end, ui);
        // Stepped after the screen, so whatever the fade changes here is seen by the screen on the
        // following frame.
        ui_fade_step(ui);
        // A click or move lasts a single frame, while the pointer's position and presence stay as
        // they were set.
        ui.pointer.clicked = false;
        ui.pointer.moved = false;
    }

    // Stops on the first frame that shows the step, or after the limit without reporting anything;
    // the assertions that follow have to notice a step that was not reached. When the step already
    // matches, no frame is played.
    void run_to(std::int32_t step, int limit = 200)
    {
        for (int i = 0; i < limit && screen().step != step; ++i)
            update();
    }

    void click_row(int row)
    {
        ui.pointer.present = true;
        ui.pointer.x = kKcTestRowX + 5.0f;
        ui.pointer.y = kc_test_row_y(row) + 5.0f;
        ui.pointer.moved = true;
        ui.pointer.clicked = true;
        update();
    }

    // Walks downwards only and relies on the wrap from row 12 to row 0 to reach rows above. The
    // loop ends on a match alone, so the row must be one of 0..12 and the screen must be taking
    // input. If the cursor is already there, the cues and sprites of the earlier frame remain.
    void go_to_row(int row)
    {
        while (screen().cursor != row)
            update(kPadDown);
    }

    std::vector<std::int32_t> cue_ids() const
    {
        std::vector<std::int32_t> ids;
        for (const UiCue& cue : ui.cues)
            ids.push_back(cue.cue);
        return ids;
    }

    // The index is the function and the value is the button it holds. Copying into a vector lets a
    // test compare all eight at once and sort them without touching the screen.
    std::vector<std::int32_t> buttons()
    {
        return {std::begin(screen().working.buttons), std::end(screen().working.buttons)};
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    GameOptions options;
    FrontEnd front_end;
    Ui ui;
};

TEST(KeyConfig, ButtonOfTheFirstBitInPadOrder)
{
    struct Case {
        std::uint16_t bits;
        std::int32_t button;
    };
    // With several bits set, the earliest in the order A, B, X, Y, left trigger, right trigger,
    // white, black wins: black with white gives 6, not 7. Bits outside those eight give -1.
    const Case cases[] = {{kPadA, 0},
                          {kPadB, 1},
                          {kPadX, 2},
                          {kPadY, 3},
                          {kPadLeftTrigger, 4},
                          {kPadRightTrigger, 5},
                          {kPadWhite, 6},
                          {kPadBlack, 7},
                          {std::uint16_t(kPadBlack | kPadWhite), 6},
                          {std::uint16_t(kPadY | kPadLeftTrigger), 3},
                          {std::uint16_t(kPadRightTrigger | kPadBlack), 5},
                          {std::uint16_t(kPadUp | kPadStart | kPadBack), -1},
                          {0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(key_config_button_of(c.bits), c.button) << std::hex << c.bits;
}

// The defaults are 5, 4, 1, 3, 7, 6, 0, 2.
TEST(KeyConfig, AssignmentTable)
{
    struct Case {
        const char* what;
        std::int32_t function;
        std::uint16_t press;
        std::vector<std::int32_t> buttons;
        std::vector<std::int32_t> cues;
    };
    // An assignment swaps, so no button is lost or doubled. In the first case function 0 holds 5
    // and Y is button 3, held by function 3; function 0 gets 3 and function 3 gets the old 5. In
    // the confirm case function 2 gives its 1 to function 6, which held 0.
    const Case cases[] = {
        {"function 0 takes function 3's button: they swap", 0, kPadY, {3, 4, 1, 5, 7, 6, 0, 2}, {}},
        {"the button it holds changes nothing", 0, kPadRightTrigger, {5, 4, 1, 3, 7, 6, 0, 2}, {}},
        {"confirm assigns button 0", 2, kPadA, {5, 4, 0, 3, 7, 6, 1, 2}, {}},
        {"two buttons: the first in order",
         7,
         std::uint16_t(kPadBlack | kPadB),
         {5, 4, 2, 3, 7, 6, 0, 1},
         {}},
        {"a button outside the eight", 4, kPadBack, {5, 4, 1, 3, 7, 6, 0, 2}, {}},
    };
    for (const Case& c : cases) {
        KeyConfigRun run;
        run.run_to(2);
        // Rows 0..2 are the choices, so function f is on row 3 + f. The cues of the walk are gone
        // by the time the press is checked, because update() clears them.
        run.go_to_row(kKeyConfigFirstFunction + c.function);
        run.update(c.press);
        EXPECT_EQ(run.buttons(), c.buttons) << c.what;
        EXPECT_EQ(run.cue_ids(), c.cues) << c.what;
        EXPECT_EQ(run.screen().step, 2) << c.what;
        EXPECT_EQ(run.front_end.exit_index, -1) << c.what;
    }
}

// Function 1 starts with button 4, so the left trigger leaves the table alone and the seven other
// presses swap. Sorting to 0..7 proves that each button still appears exactly once.
TEST(KeyConfig, EachBitGivesItsButton)
{
    const std::uint16_t bits[] = {kPadA,     kPadB,    kPadX, kPadY, kPadLeftTrigger, kPadRightTrigger,
                                  kPadWhite, kPadBlack};
    for (std::int32_t i = 0; i < 8; ++i) {
        KeyConfigRun run;
        run.run_to(2);
        run.go_to_row(kKeyConfigFirstFunction + 1);
        run.update(bits[i]);
        EXPECT_EQ(run.screen().working.buttons[1], i);
        std::vector<std::int32_t> sorted = run.buttons();
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

// Control and view change are set to 1 and function 0 is given button 0 first, so the reset has
// something to undo and something it must leave alone.
TEST(KeyConfig, ResetRowRestoresTheEightOnly)
{
    KeyConfigRun run;
    run.run_to(2);
    run.update(kPadRight); // control 1
    run.update(kPadDown);
    run.update(kPadLeft); // view change 1
    run.go_to_row(kKeyConfigFirstFunction);
    run.update(kPadA);
    ASSERT_EQ(run.screen().working.buttons[0], 0);
    run.go_to_row(kKeyConfigReset);
    run.update(kPadStart);
    EXPECT_EQ(run.buttons(), (std::vector<std::int32_t>{5, 4, 1, 3, 7, 6, 0, 2}));
    EXPECT_EQ(run.screen().working.control, 1);
    EXPECT_EQ(run.screen().working.view_change, 1);
    EXPECT_EQ(run.screen().working.beginner, 0);
    EXPECT_EQ(run.cue_ids(), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(run.screen().step, 2);
}

TEST(KeyConfig, ChoiceRowsFlipByPadAndClick)
{
    KeyConfigRun run;
    run.run_to(2);
    run.update(kPadLeft); // 0 wraps to 1 on a fresh press
    EXPECT_EQ(run.screen().working.control, 1);
    EXPECT_EQ(run.cue_ids(), (std::vector<std::int32_t>{3}));
    run.click_row(2); // selects the beginner row and flips it
    EXPECT_EQ(run.screen().cursor, 2);
    EXPECT_EQ(run.screen().working.beginner, 1);
    run.click_row(2);
    EXPECT_EQ(run.screen().working.beginner, 0);
    EXPECT_EQ(run.cue_ids(), (std::vector<std::int32_t>{3}));
}

TEST(KeyConfig, NoBackActionAndLeavingByTheLastRow)
{
    KeyConfigRun run;
    run.run_to(2);
    run.update(kPadBack);
    run.update(kPadB); // on row 0: no function row, so nothing
    EXPECT_EQ(run.screen().step, 2);
    run.update(kPadUp); // wraps to row 12
    EXPECT_EQ(run.screen().cursor, kKeyConfigExit);
    run.update(kPadA);
    EXPECT_EQ(run.cue_ids(), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(run.screen().step, 3);
    // The exit index is read only after the run from step 3 to step 4; choosing the row merely
    // starts the leaving.
    run.run_to(4);
    EXPECT_EQ(run.front_end.exit_index, 0);
}

TEST(KeyConfig, LeavingWritesBackOnlyAfterTheFirstUpdate)
{
    {
        KeyConfigRun run;
        run.world->profile.buttons.buttons[0] = 5;
        run.world->player_buttons[0] = PlayerButtons{};
        key_config_leave(run.front_end, run.ui);
        EXPECT_EQ(run.world->player_buttons[0], PlayerButtons{}) << "nothing applied before the first update";
    }
    KeyConfigRun run;
    run.run_to(2);
    run.go_to_row(kKeyConfigFirstFunction);
    run.update(kPadY);
    // Both seats are blanked after the press, so anything found in them afterwards was put there
    // by key_config_leave.
    run.world->player_buttons[0] = PlayerButtons{};
    run.world->player_buttons[1] = PlayerButtons{};
    key_config_leave(run.front_end, run.ui);
    const PlayerButtons expected{0, 0, 0, {3, 4, 1, 5, 7, 6, 0, 2}};
    EXPECT_EQ(run.world->profile.buttons, expected);
    EXPECT_EQ(run.world->player_buttons[0], expected);
    EXPECT_EQ(run.world->player_buttons[1], PlayerButtons{}) << "seat 0 only";
}

TEST(KeyConfig, DrawsPlatesPicturesAndTheSelectedButton)
{
    KeyConfigRun run;
    run.run_to(2);
    run.go_to_row(kKeyConfigFirstFunction + 2);
    run.update();
    // Thirteen rows less the one under the cursor leave 12 plain plates; the cursor's row uses
    // 1598 instead. Function 2 is row 5, so that plate lies at 20 + 34 * 5 = 190.
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 1597).size(), 12u);
    ASSERT_EQ(ui_test::seen_sprites_of(run.ui, 1606).size(), 1u);
    const auto lit = ui_test::seen_sprites_of(run.ui, 1598);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_FLOAT_EQ(lit[0].y, kc_test_row_y(5));
    EXPECT_EQ(lit[0].blend, 3);
    // Function 2 holds button 1: the pad picture of button 1, its icon at row 2's place.
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3201).size(), 1u);
    const auto icon = ui_test::seen_sprites_of(run.ui, 3401);
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_FLOAT_EQ(icon[0].x, 276.0f);
    EXPECT_FLOAT_EQ(icon[0].y, 182.0f + 52.0f);
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3300).size(), 1u);
    EXPECT_TRUE(ui_test::seen_sprites_of(run.ui, 3100).empty()) << "arrows only on the choice rows";

    run.go_to_row(kKeyConfigExit);
    run.update(kPadDown); // wraps to row 0
    run.update(kPadDown);
    run.update(kPadDown); // row 2: arrows from values 4..7
    // Value 4 of the arrow table is 50, which is the first arrow's x on row 2. The expected y of
    // 156 is neither the sprite's own 1 nor the plate's 88.
    const auto arrow = ui_test::seen_sprites_of(run.ui, 3100);
    ASSERT_EQ(arrow.size(), 1u);
    EXPECT_FLOAT_EQ(arrow[0].x, 50.0f);
    EXPECT_FLOAT_EQ(arrow[0].y, 104.0f + 52.0f);
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 1607).size(), 0u);
}

// Writes one sequence of pad words per line, runs the Python model over the file and returns one
// row of numbers for each line it prints. A pipe that cannot be opened gives an empty result, and
// a model that stops early gives too few rows; the caller's size check catches both.
std::vector<std::vector<std::int32_t>>
kc_model_buttons(const std::vector<std::vector<std::uint16_t>>& sequences)
{
    const std::string input = qt_test::process_temp_file("key_config_model_in.txt");
    {
        // The inner scope closes the stream, so the whole input is on disk before the model opens
        // it.
        std::ofstream out(input);
        for (const auto& sequence : sequences) {
            for (std::uint16_t word : sequence)
                out << word << ' ';
            out << '\n';
        }
    }
    const std::string command = std::string(QT_PC_CONFIG_PYTHON) + " " + QT_KEY_CONFIG_MODEL + " < " + input;
    std::vector<std::vector<std::int32_t>> results;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return results;
    // One answer has to fit in the buffer, since fgets would split a longer line into two results.
    // Eight one-digit numbers need far less.
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream in(line);
        std::vector<std::int32_t> values;
        std::int32_t v = 0;
        while (in >> v)
            values.push_back(v);
        results.push_back(values);
    }
    pclose(pipe);
    return results;
}

// The fixed seed repeats the same sequences on each run, so a reported sequence number can be
// played again. Down is listed twice among the words, which makes the cursor drift towards the
// function rows.
TEST(KeyConfig, RandomPressesKeepAPermutationAndMatchTheModel)
{
    const std::uint16_t words[] = {kPadUp,
                                   kPadDown,
                                   kPadDown,
                                   kPadA,
                                   kPadB,
                                   kPadX,
                                   kPadY,
                                   kPadStart,
                                   kPadWhite,
                                   kPadBlack,
                                   kPadBack,
                                   kPadLeftTrigger,
                                   kPadRightTrigger,
                                   0,
                                   std::uint16_t(kPadDown | kPadX),
                                   std::uint16_t(kPadBlack | kPadLeftTrigger)};
    std::mt19937 random(108);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(words) - 1);
    std::uniform_int_distribution<int> length(1, 20);
    std::vector<std::vector<std::uint16_t>> sequences(2000);
    for (auto& sequence : sequences) {
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            sequence.push_back(words[pick(random)]);
    }
    // All 2000 sequences go to the model in one call, so only one Python process is started.
    const auto expected = kc_model_buttons(sequences);
    ASSERT_EQ(expected.size(), sequences.size());
    // One screen, put back on row 0 with the defaults before each sequence.
    KeyConfigRun run;
    run.run_to(2);
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        KeyConfigScreen& screen = run.screen();
        // An earlier sequence may have chosen the exit row and moved the step on, so step, cursor,
        // buttons and fade are all put back before the next one starts.
        screen.step = 2;
        screen.cursor = 0;
        screen.working = default_player_buttons();
        run.ui.fade_phase = 0;
        for (std::uint16_t word : sequences[s])
            run.update(word);
        std::vector<std::int32_t> sorted = run.buttons();
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7})) << "sequence " << s;
        ASSERT_EQ(run.buttons(), expected[s]) << "sequence " << s;
    }
}

TEST(KeyConfig, NumberTablesAndHelpText)
{
    // The look-ups read only the layout, so no frame is played. Index 7 is the last of eight
    // icons; an index past the end and an unknown table both give -1, while a missing help line
    // gives an empty string.
    KeyConfigRun run;
    EXPECT_EQ(key_config_number(run.ui, "key_config_button_icons", 7), 3407);
    EXPECT_EQ(key_config_number(run.ui, "key_config_button_icons", 8), -1);
    EXPECT_EQ(key_config_number(run.ui, "key_config_missing", 0), -1);
    EXPECT_EQ(key_config_help_text(run.ui, 12), "HELP12");
    EXPECT_EQ(key_config_help_text(run.ui, 13), "");
}

} // namespace
