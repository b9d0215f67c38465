/*
 * Drives the options menu and the sound configuration screen frame by frame and checks their
 * cursors, questions, exits and stored settings. One template, MenuRun, serves both and picks the
 * update function from the screen type at compile time. A test builds a run with the state it came
 * from, runs to step 2, where input is taken, and then feeds pad words or pointer values. Results
 * are read from the screen, the options, the front end's exit index and the cues and sprites of
 * the last frame.
 */
#include "frontend/options/options_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "save/game_options.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/world.h"

namespace {

// Items 0..4 lit 2000 + 2i, plain 2001 + 2i; item 6 lit 2010, plain 2011; rows from y 30
// by 40 at x 100. Sound configuration items lit 2100 + 2i at (50, 100 + 40 i).
std::vector<LayoutTable> options_layout()
{
    LayoutTable sprites;
    sprites.name = "options_item_sprites";
    // The pairs are lit, then plain. There are six pairs for items numbered up to 6: item 5 has no
    // picture here, and item 6 uses the last pair, 2010 and 2011.
    for (int i = 0; i < 6; ++i) {
        sprites.values.push_back(2000 + 2 * i);
        sprites.values.push_back(2001 + 2 * i);
    }
    LayoutTable at;
    at.name = "options_item_positions";
    at.va = 0x4000;
    at.values = {100, 50, 0, 90, 0, 0, 0, 0, 0, 0, 0, 0};
    return {sprites, at};
}

std::vector<LayoutTable> sound_layout()
{
    LayoutTable items;
    items.name = "sound_config_items";
    LayoutTable at;
    at.name = "sound_config_items_at";
    at.va = 0x5000;
    // Each item has a lit picture and a 0 in the second slot, and its place as x then y. Item 1 is
    // therefore at (50, 140), which the wheel test uses as the effects row.
    for (int i = 0; i < 4; ++i) {
        items.values.push_back(2100 + 2 * i);
        items.values.push_back(0);
        at.values.push_back(50);
        at.values.push_back(100 + 40 * i);
    }
    return {items, at};
}

// Holds one screen with the world and options it points to. The front end stores raw addresses of
// members, so a run must not be copied or moved.
template <class Screen>
struct MenuRun {
    MenuRun(std::int32_t from, std::int32_t options_return)
    {
        ui.cadence = 60;
        ui.fade_phase = 2;
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 32.0f);
        ui.layouts["options"] = options_layout();
        ui.layouts["sound_config"] = sound_layout();
        front_end.game_options = &options;
        front_end.world = world.get();
        front_end.previous_state = from;
        front_end.options_return = options_return;
        // The screen is put in place before its head is written, since assigning it later would
        // discard the return state. The previous state and options_return must also be set before
        // options_enter runs.
        front_end.screen = Screen{};
        screen_head(front_end.screen).return_state = from;
        if constexpr (std::is_same_v<Screen, OptionsMenuScreen>)
            options_enter(front_end, ui);
    }

    Screen& screen() { return std::get<Screen>(front_end.screen); }

    // Plays one frame with a fresh press. Cues and sprites are emptied first and the wheel is
    // zeroed last, so a wheel value counts once; a click is not cleared here and the test that
    // sets one must drop it itself.
    void update(std::uint16_t pressed = 0)
    {
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        if constexpr (std::is_same_v<Screen, OptionsMenuScreen>)
            options_update(front_end, ui);
        else
            sound_config_update(front_end, ui);
        ui_fade_step(ui);
        ui.pointer.wheel = 0;
    }

    // Gives up quietly after the limit, so the checks that follow must notice a step that was not
    // reached.
    void run_to(std::int32_t step, int limit = 200)
    {
        for (int i = 0; i < limit && screen().step != step; ++i)
            update();
    }

    std::vector<std::int32_t> cue_ids() const
    {
        std::vector<std::int32_t> ids;
        for (const UiCue& cue : ui.cues)
            ids.push_back(cue.cue);
        return ids;
    }

    std::unique_ptr<World> world = std::make_unique<World>();
    GameOptions options;
    FrontEnd front_end;
    Ui ui;
};

using OptionsRun = MenuRun<OptionsMenuScreen>;
using SoundRun = MenuRun<SoundConfigScreen>;

TEST(OptionsMenu, CursorAndReturnStateByWhereItCameFrom)
{
    struct Case {
        std::int32_t from;
        std::int32_t cursor;
        std::int32_t options_return; // kept from 7 unless it came from 21 or 39
    };
    // Each run starts with options_return at 7. Coming from 16 puts the cursor on item 2 and keeps
    // the 7; coming from 39 leaves the cursor on item 0 and replaces the 7 with 39.
    const Case cases[] = {{35, 1, 7},  {16, 2, 7},  {0, 3, 7}, {160, 5, 7},
                          {21, 0, 21}, {39, 0, 39}, {2, 0, 7}};
    for (const Case& c : cases) {
        OptionsRun run(c.from, 7);
        run.update();
        EXPECT_EQ(run.screen().cursor, c.cursor) << c.from;
        EXPECT_EQ(run.front_end.options_return, c.options_return) << c.from;
    }
}

// Items are walked to with the pad from item 0, then chosen.
TEST(OptionsMenu, ItemsAndTheirExits)
{
    struct Case {
        std::int32_t item;
        std::int32_t options_return;
        std::int32_t exit_index;
    };
    // Items 0 and 4 are absent because they open a question instead of leaving. Item 6 goes back
    // by options_return: 21 gives exit 3, 39 gives exit 4 and 0 gives exit 0.
    const Case cases[] = {{1, 21, 0}, {2, 21, 1}, {3, 39, 2}, {5, 21, 5}, {6, 21, 3}, {6, 39, 4}, {6, 0, 0}};
    for (const Case& c : cases) {
        // State 2 starts the cursor on item 0 and leaves options_return as given, so the number of
        // downward presses equals the item.
        OptionsRun run(2, c.options_return);
        run.run_to(2);
        for (std::int32_t i = 0; i < c.item; ++i)
            run.update(kPadDown);
        ASSERT_EQ(run.screen().cursor, c.item);
        run.update(kPadA);
        EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{5}) << c.item;
        EXPECT_EQ(run.screen().step, 6);
        run.run_to(7);
        EXPECT_EQ(run.front_end.exit_index, c.exit_index) << c.item << " from " << c.options_return;
        // A colour other than black is set first, so the check shows that options_leave itself
        // resets it.
        run.ui.clear_colour = 0xFF102030u;
        options_leave(run.front_end, run.ui);
        EXPECT_EQ(run.ui.clear_colour, 0xFF000000u);
    }
}

TEST(OptionsMenu, BackOnlyMovesToTheBackItem)
{
    OptionsRun run(21, 21);
    run.run_to(2);
    run.update(kPadB);
    EXPECT_EQ(run.screen().cursor, kOptionsBack);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{3});
    // On the back item a second press of B is silent and does not leave; the step stays 2 and no
    // exit is chosen.
    run.update(kPadB);
    EXPECT_TRUE(run.cue_ids().empty());
    EXPECT_EQ(run.screen().step, 2);
    EXPECT_EQ(run.front_end.exit_index, -1);
    // The rows: y0 - d / 2 + d i with y0 50 and d 40; the cursor item lit on layer 4.
    const auto lit = ui_test::seen_sprites_of(run.ui, 2010);
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].y, 50.0f - 20.0f + 40.0f * 6);
    EXPECT_EQ(lit[0].blend, 4);
    const auto plain = ui_test::seen_sprites_of(run.ui, 2003);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].y, 70.0f);
    EXPECT_EQ(plain[0].blend, 3);
}

TEST(OptionsMenu, DefaultsAnsweredNoThenYes)
{
    OptionsRun run(21, 21);
    // The starting values differ from the defaults, so both a wrong reset on no and a missing one
    // on yes would show.
    run.options = GameOptions{10, 20, 3, 4, 1, 6};
    run.world->profile.buttons = PlayerButtons{1, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7}};
    const GameOptions before = run.options;
    run.run_to(2);
    for (int i = 0; i < kOptionsDefaults; ++i)
        run.update(kPadDown);
    run.update(kPadA);
    ASSERT_EQ(run.screen().step, 4);
    EXPECT_EQ(run.screen().defaults_answer, 1) << "the question starts on no";
    run.update(kPadA);
    EXPECT_EQ(run.screen().step, 2);
    EXPECT_EQ(run.options, before);

    // Answering no leaves the cursor on the same item, so one press asks again. Answer 1 is no and
    // 0 is yes; yes resets options and buttons, then step 5 waits for one more press before step 2
    // returns.
    run.update(kPadA);
    ASSERT_EQ(run.screen().step, 4);
    run.update(kPadLeft);
    EXPECT_EQ(run.screen().defaults_answer, 0);
    run.update(kPadA);
    EXPECT_EQ(run.screen().step, 5);
    EXPECT_EQ(run.options, GameOptions{});
    EXPECT_EQ(run.world->profile.buttons, (PlayerButtons{0, 0, 0, {5, 4, 1, 3, 7, 6, 0, 2}}));
    EXPECT_EQ(run.screen().vibration_answer, 0);
    run.update(kPadA);
    EXPECT_EQ(run.screen().step, 2);
}

TEST(OptionsMenu, VibrationAnswerIsStored)
{
    OptionsRun run(21, 21);
    run.run_to(2);
    run.update(kPadA);
    ASSERT_EQ(run.screen().step, 3);
    // The question starts on 0, so a stored 1 can only come from this move being confirmed.
    run.update(kPadRight);
    EXPECT_EQ(run.screen().vibration_answer, 1);
    run.update(kPadA);
    EXPECT_EQ(run.screen().step, 2);
    EXPECT_EQ(run.options.vibration, 1);
}

// A click answers only on the answer's own button, also while the box still opens: the second
// click of a double click on the item leaves the question up.
TEST(OptionsMenu, AClickAwayFromTheAnswerDoesNotAnswer)
{
    OptionsRun run(21, 21);
    run.run_to(2);
    run.update(kPadA);
    ASSERT_EQ(run.screen().step, 3);
    run.ui.pointer.present = true;
    // This point is near the lower right corner, off the answer's button.
    run.ui.pointer.x = 630.0f;
    run.ui.pointer.y = 470.0f;
    run.ui.pointer.clicked = true;
    run.update();
    run.ui.pointer.clicked = false;
    EXPECT_EQ(run.screen().step, 3);
    EXPECT_TRUE(run.cue_ids().empty());
    EXPECT_EQ(run.options.vibration, 0);
}

TEST(SoundConfig, SoundTestNumbersToCues)
{
    // The numbers fall into four runs, 0..50, 51..53, 54..101 and 102..149, and the second part
    // counts from the start of its run: 101 - 54 = 47. The cases sit on both ends of the runs.
    const std::pair<std::int32_t, SoundTestCue> cases[] = {
        {0, {3, 0}},  {50, {3, 50}},  {51, {2, 0}},  {53, {2, 2}},
        {54, {1, 0}}, {101, {1, 47}}, {102, {0, 0}}, {149, {0, 47}},
    };
    for (const auto& [number, cue] : cases)
        EXPECT_EQ(sound_test_cue(number), cue) << number;
}

TEST(SoundConfig, VolumesStepAndAreStoredOnLeaving)
{
    SoundRun run(26, 21);
    // Set after construction but before the first frame, which is early enough for the screen to
    // pick them up as its values.
    run.options.music_volume = 200;
    run.options.effects_volume = 0;
    run.run_to(2);
    EXPECT_EQ(run.screen().values, (std::array<std::int32_t, 3>{200, 0, 0}));
    run.update(kPadRight);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{3});
    run.update(kPadDown);
    // Effects are already 0 and stay there, while the sound test goes from 0 round to 149, the
    // last number that has a cue.
    run.update(kPadLeft);
    EXPECT_EQ(run.screen().values[1], 0) << "the volumes do not wrap";
    run.update(kPadDown);
    run.update(kPadLeft);
    EXPECT_EQ(run.screen().values[2], 149) << "the sound test wraps";
    sound_config_leave(run.front_end, run.ui);
    EXPECT_EQ(run.options.music_volume, 201);
    EXPECT_EQ(run.options.effects_volume, 0);
    EXPECT_EQ(run.ui.clear_colour, 0xFF000000u);
}

// The exit item has no value of its own: a press on it steps nothing (past the three
// values there is nothing to write).
TEST(SoundConfig, ExitItemStepsNothing)
{
    SoundRun run(26, 21);
    run.run_to(2);
    run.update(kPadB);
    EXPECT_EQ(run.screen().cursor, kSoundExit);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{3});
    const auto values = run.screen().values;
    // B is included because it brought the cursor here; pressed again it neither moves nor leaves.
    // Only A starts the exit.
    for (const std::uint16_t press : {kPadLeft, kPadRight, kPadB}) {
        run.update(press);
        EXPECT_EQ(run.screen().values, values);
        EXPECT_EQ(run.screen().cursor, kSoundExit);
    }
    run.update(kPadA);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{5});
    run.run_to(4);
    EXPECT_EQ(run.front_end.exit_index, 0);
}

TEST(SoundConfig, WheelOnlyOverTheCursorsRow)
{
    SoundRun run(26, 21);
    run.options.music_volume = 100;
    run.run_to(2);
    run.ui.pointer.present = true;
    run.ui.pointer.x = 300.0f; // rows run to x 608
    // The cursor is on the music row, but y 145 is over the effects row, so the wheel must not
    // reach the music volume. At y 105 it does, giving 100 + 3 = 103, and a turn of 300 stops at
    // 255.
    run.ui.pointer.y = 100.0f + 40.0f + 5.0f;
    run.ui.pointer.wheel = 3;
    run.update();
    EXPECT_EQ(run.screen().values[0], 100) << "over the effects row";
    run.ui.pointer.y = 105.0f;
    run.ui.pointer.wheel = 3;
    run.update();
    EXPECT_EQ(run.screen().values[0], 103);
    run.ui.pointer.wheel = 300;
    run.update();
    EXPECT_EQ(run.screen().values[0], 255);
    run.ui.pointer.present = false; // a key was pressed since: the pointer is out of use
    run.ui.pointer.wheel = -3;
    run.update();
    EXPECT_EQ(run.screen().values[0], 255) << "a pointer out of use is over no row";
}

} // namespace
