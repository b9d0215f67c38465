/*
 * Runs the title menu and the press-start screen one update at a time, calling their enter, update
 * and leave functions directly instead of ticking the whole state machine. A run builds its own Ui
 * and FrontEnd, enters the screen, then presses buttons by passing pad bits to an update. An
 * update empties the draw list and the cues before the screen runs, so what a check finds there
 * belongs to the last update alone. The outcome is read from the screen's step and result and from
 * the front end's exit index.
 */
#include "frontend/title/title_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frontend/front_end.h"
#include "pc/pads/pad_state.h"
#include "pc/seats/seat_table.h"
#include "save/game_options.h"
#include "save/save_slots.h"
#include "save/save_snapshot.h"
#include "save/save_writer.h"
#include "support/test_support.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"
#include "ui/widgets/ui_fade.h"
#include "world/game_state/game_state_reset.h"
#include "world/world.h"

namespace {

// Items i at (100, 50 + 40 i): plain texture 1000 + 2i + 1, highlighted 1000 + 2i.
LayoutFile title_layout()
{
    // The texture number tells both the item and its look: 1002 and 1003 are item 1 highlighted
    // and plain, 1009 is item 4 plain.
    LayoutTable sprites;
    sprites.name = "title_menu_sprites";
    LayoutTable at;
    at.name = "title_menu_at";
    at.va = 0x1000;
    for (int i = 0; i < 5; ++i) {
        sprites.values.push_back(1000 + 2 * i);
        sprites.values.push_back(1000 + 2 * i + 1);
        at.values.push_back(100);
        at.values.push_back(50 + 40 * i);
    }
    LayoutTable backdrop;
    backdrop.name = "title_backdrop_sprites";
    backdrop.va = 0x2000;
    // The table's one entry has sprite -1, so textures 2644 and 2645, which the backdrop test
    // looks for, do not come from this layout.
    LayoutSprite end;
    end.sprite = -1;
    backdrop.sprites = {end};
    return {sprites, at, backdrop};
}

void write_slot(const SaveSlots& saves, int slot, const std::string& text)
{
    qt_test::write_file(save_slot_path(saves, slot), text);
}

// Built with save_serialise rather than from a literal, so the text follows whatever format the
// serialiser writes.
std::string good_save(std::int64_t written)
{
    SaveSnapshot snapshot;
    snapshot.in_use = true;
    snapshot.written = written;
    return save_serialise(snapshot);
}

struct TitleRun {
    explicit TitleRun(std::int32_t from, std::int32_t pads = 1)
    {
        ui.cadence = 60;
        // Phase 2 is a black screen, so entering has a fade-in to run; a test that wants none sets
        // 0 before it calls enter.
        ui.fade_phase = 2;
        ui.pad_count = pads;
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 32.0f);
        ui.layouts["title"] = title_layout();
        front_end.saves.folder = dir.path().string();
        // front_end points into this same object, so a copied or moved TitleRun would still refer
        // to the old one's options.
        front_end.game_options = &options;
        front_end.previous_state = from;
        front_end.screen = TitleScreen{};
    }

    TitleScreen& title() { return std::get<TitleScreen>(front_end.screen); }
    void enter() { title_enter(front_end, ui); }

    void update(std::uint16_t pressed = 0)
    {
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        ui.pads[0].repeat = pressed;
        title_update(front_end, ui);
        // The fade steps after the screen has run, so a phase checked after an update already
        // includes that update's fade step.
        ui_fade_step(ui);
    }

    // Updates until the step is reached (or the limit).
    void run_to(std::int32_t step, int limit = 200)
    {
        // Running out of updates is not a failure here, so tests that depend on the step check it
        // afterwards. Asking for a step that does not come, as run_to(99, 60) does, simply runs 60
        // updates.
        for (int i = 0; i < limit && title().step != step; ++i)
            update();
    }

    std::vector<std::int32_t> cue_ids() const
    {
        std::vector<std::int32_t> ids;
        for (const UiCue& cue : ui.cues)
            ids.push_back(cue.cue);
        return ids;
    }

    qt_test::TempDir dir;
    GameOptions options;
    FrontEnd front_end;
    Ui ui;
};

TEST(TitleScreen, SmallMenuCursorFollowsTheSaveFolder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> slots;
        std::int32_t sub_cursor;
    };
    // One readable slot is enough to start on load: slot 0 damaged and slot 2 good gives
    // kTitleLoad, while a damaged slot by itself counts as no save.
    const Case cases[] = {
        {"no slot", {}, kTitleNewGame},
        {"one good slot", {{1, good_save(5)}}, kTitleLoad},
        {"a good and a damaged slot", {{0, "(save (version 1) oops"}, {2, good_save(7)}}, kTitleLoad},
        {"only a damaged slot", {{0, "not a save"}}, kTitleNewGame},
    };
    for (const Case& c : cases) {
        TitleRun run(state_number(StateId::kTitleReturn));
        for (const auto& [slot, text] : c.slots)
            write_slot(run.front_end.saves, slot, text);
        // The slot files must be in the folder by now, because entering already settles the small
        // menu's cursor.
        run.enter();
        EXPECT_EQ(run.title().sub_cursor, c.sub_cursor) << c.name;
    }
}

TEST(TitleScreen, MainCursorByTheStateItCameFrom)
{
    // States 44 and 6 share item 1; the last three stand for callers that have no item of their
    // own and start on 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{26, 2}, {44, 1}, {6, 1},
                                                           {40, 0}, {17, 0}, {2, 0}};
    for (const auto& [from, cursor] : cases) {
        TitleRun run(from);
        run.enter();
        EXPECT_EQ(run.title().main_cursor, cursor) << from;
        EXPECT_EQ(run.title().came_from, from);
        EXPECT_EQ(run.title().leave_mode, -1);
    }
}

// From the press-start screen there is no fade: the menu is drawn at entry and the first
// update is already the main menu.
TEST(TitleScreen, FromThePressStartScreenWithoutAFade)
{
    TitleRun run(state_number(StateId::kTitleReturn));
    // Replaces the black that TitleRun sets, and has to come before enter, which draws the menu
    // itself when there is no fade to run.
    run.ui.fade_phase = 0;
    run.enter();
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 1001).size(), 1u);
    run.update();
    EXPECT_EQ(run.title().step, 2);
    // 75 seconds at a cadence of 60 is 4500 updates; the count is still full after this first
    // update.
    EXPECT_EQ(run.title().timer, 75 * 60);
    EXPECT_EQ(run.ui.fade_phase, 0);
}

TEST(TitleScreen, VersusNeedsTwoPads)
{
    for (const std::int32_t pads : {1, 2}) {
        // Coming from the battle state puts the main cursor on item 1, versus, so the press of A
        // below needs no move first.
        TitleRun run(state_number(StateId::kBattle), pads);
        run.enter();
        run.run_to(2);
        ASSERT_EQ(run.title().step, 2);
        run.update();
        const auto versus = ui_test::seen_sprites_of(run.ui, 1003);
        ASSERT_EQ(versus.size(), 1u);
        // The mask drops the top byte and leaves the tint: about a quarter of full brightness with
        // one pad, untinted white with two.
        EXPECT_EQ(versus[0].color & 0xFFFFFF, pads < 2 ? 0x404040u : 0xFFFFFFu) << pads;
        const auto lit = ui_test::seen_sprites_of(run.ui, 1002);
        // The item under the cursor is drawn twice in one update, plain as 1003 and highlighted as
        // 1002.
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_EQ(lit[0].blend, 7);
        EXPECT_NE(lit[0].flags & 0x2000u, 0u);
        run.update(kPadA);
        // A refused choice sounds cue 8 and stays in step 2. An accepted one sounds cue 5 and goes
        // through step 4 before step 5, where the exit index is checked.
        if (pads < 2) {
            EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{8});
            EXPECT_EQ(run.title().step, 2);
        } else {
            EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{5});
            EXPECT_EQ(run.title().step, 4);
            run.run_to(5);
            EXPECT_EQ(run.front_end.exit_index, 2);
        }
    }
}

TEST(TitleScreen, TimeOutOnlyInTheMainMenu)
{
    TitleRun run(state_number(StateId::kLogo));
    run.enter();
    run.run_to(2);
    // The small menu keeps counting but never times out; back restarts the count.
    run.update(kPadA);
    ASSERT_EQ(run.title().step, 3);
    // 4510 updates are ten more than a full count, enough for a time-out to show if the small menu
    // had one.
    for (int i = 0; i < 75 * 60 + 10; ++i)
        run.update();
    EXPECT_EQ(run.title().step, 3);
    EXPECT_EQ(run.front_end.exit_index, -1);
    run.update(kPadB);
    EXPECT_EQ(run.title().step, 2);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{8});
    EXPECT_EQ(run.title().timer, 75 * 60);
    int updates = 0;
    // The bound of 4800 updates ends the loop if the time-out does not come, so the test fails
    // instead of hanging.
    while (run.front_end.exit_index < 0 && updates < 80 * 60) {
        run.update();
        ++updates;
    }
    // The press of B left a full count of 4500, and the time-out comes one update after that many,
    // at 4501.
    EXPECT_EQ(updates, 75 * 60 + 1);
    EXPECT_EQ(run.front_end.exit_index, 4);
    EXPECT_TRUE(run.cue_ids().empty()) << "a time-out is silent";
    EXPECT_EQ(run.title().leave_mode, 40);
}

TEST(TitleScreen, BackInTheMainMenuGoesToThePressStartScreen)
{
    TitleRun run(state_number(StateId::kLogo));
    run.enter();
    run.run_to(2);
    run.update(kPadB);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{8});
    // The exit index and step 5 are both set in the update of the press itself, without the step 4
    // that a chosen item passes through.
    EXPECT_EQ(run.front_end.exit_index, 4);
    EXPECT_EQ(run.title().step, 5);
    // The leave keeps the music and draws the menu once more.
    run.ui.draw_list.clear();
    // A colour other than black, so that the black found below must have been set by title_leave.
    run.ui.clear_colour = 0xFF102030u;
    title_leave(run.front_end, run.ui);
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 1001).size(), 1u);
    EXPECT_EQ(run.ui.clear_colour, 0xFF000000u);
}

TEST(TitleScreen, FromTheLoadScreenStraightIntoTheSmallMenu)
{
    TitleRun run(state_number(StateId::kSaveLoad));
    run.enter();
    run.update();
    run.update();
    EXPECT_EQ(run.title().step, 1);
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 1009).size(), 1u); // the small menu's load item
    EXPECT_TRUE(ui_test::seen_sprites_of(run.ui, 1001).empty());
    run.run_to(3);
    EXPECT_EQ(run.title().step, 3);
    // The folder holds no save, so the cursor starts on new game and one move down reaches load.
    // Load can be chosen all the same and gives result 1.
    run.update(kPadDown);
    run.update(kPadA);
    EXPECT_EQ(run.title().result, 1);
    EXPECT_EQ(run.title().step, 4);
    run.run_to(99, 60);
    EXPECT_EQ(run.front_end.exit_index, 1);
}

TEST(TitleScreen, NewGameResetsTheOptionsAndCopiesTheName)
{
    TitleRun run(state_number(StateId::kLogo));
    run.options.music_volume = 3;
    run.options.vibration = 1;
    run.options.flag_31 = 9;
    run.enter();
    run.run_to(2);
    run.update(kPadA);
    ASSERT_EQ(run.title().step, 3);
    ASSERT_EQ(run.title().sub_cursor, kTitleNewGame);
    run.update(kPadA);
    EXPECT_EQ(run.cue_ids(), std::vector<std::int32_t>{5});
    EXPECT_EQ(run.title().result, 0);
    // The options are back at their defaults in the update of the press, before the exit index is
    // set.
    EXPECT_EQ(run.options, GameOptions{});
    // Comparing with GameOptions{} alone would go along with a changed default; these two lines
    // pin the actual values.
    EXPECT_EQ(run.options.music_volume, 255);
    EXPECT_EQ(run.options.effects_volume, 225);
    run.run_to(99, 60);
    EXPECT_EQ(run.front_end.exit_index, 0);
}

// The new game's steps on a World left over from another story, each seen by what it leaves:
// the story begun (day 0) after the state was made new, the player's name copied from the new
// pilot, the options reset, and the developer overrides last (their money wins over the
// starting money the story begins with).
TEST(TitleScreen, NewGameStepsRunInOrderOnTheWorld)
{
    const char* money_was = std::getenv("GRAVELSTORM_DEV_MONEY");
    // The text is copied because setenv and unsetenv may invalidate the pointer from getenv. Later
    // only whether that pointer was null is used, to tell an unset variable from an empty one.
    const std::string money_old = money_was != nullptr ? money_was : "";
    // The cast gives both list elements the type const char*, without which the loop could not
    // deduce one. The body uses EXPECT and no ASSERT: an early return would skip putting the
    // variable back.
    for (const char* money : {static_cast<const char*>(nullptr), "777"}) {
        SCOPED_TRACE(money != nullptr ? money : "no override");
        if (money != nullptr)
            setenv("GRAVELSTORM_DEV_MONEY", money, 1);
        else
            unsetenv("GRAVELSTORM_DEV_MONEY");
        auto world = std::make_unique<World>();
        world->story.day = 9;
        world->story.money = 5;
        // The old name is the single code 40, and player_name below starts out equal to it. A copy
        // taken before the profile was made new would therefore leave {40, -1} and fail.
        world->profile.pilot_name.fill(-1);
        world->profile.pilot_name[0] = 40;
        world->profile.saves = 12;
        GameOptions options;
        options.music_volume = 3;
        FrontEnd front_end;
        front_end.world = world.get();
        front_end.game_options = &options;
        front_end.player_name = {40, -1};
        title_new_game(front_end);

        PilotProfile fresh;
        reset_options(fresh);
        std::vector<std::int16_t> name;
        // The expected name takes the codes before the first negative one and closes with a single
        // -1: a profile name of 40, 41, -1, -1 would give {40, 41, -1}.
        for (const std::int16_t code : fresh.pilot_name) {
            if (code < 0)
                break;
            name.push_back(code);
        }
        name.push_back(-1);
        EXPECT_EQ(front_end.player_name, name) << "copied from the new pilot";
        EXPECT_EQ(world->profile.pilot_name, fresh.pilot_name);
        EXPECT_EQ(world->profile.saves, 0);
        EXPECT_EQ(world->story.day, 0);
        // A story begins with 20000, so if the override were applied first, that sum would replace
        // the 777.
        EXPECT_EQ(world->story.money, money != nullptr ? 777 : 20000);
        EXPECT_EQ(options, GameOptions{});
    }
    if (money_was != nullptr)
        setenv("GRAVELSTORM_DEV_MONEY", money_old.c_str(), 1);
    else
        unsetenv("GRAVELSTORM_DEV_MONEY");
}

TEST(TitleScreen, BackdropScrollWraps)
{
    Ui ui;
    ui_test::seed_texture_sizes(ui, 4000, 64.0f, 27.0f);
    ui.layouts["title"] = title_layout();
    // One draw adds 0.2: 639.7 becomes 639.9, still below the wrap, and the next would pass 640.
    float scroll = 639.7f;
    title_backdrop_draw(ui, scroll);
    EXPECT_FLOAT_EQ(scroll, 639.9f);
    const auto stripes = ui_test::seen_sprites_of(ui, 2644);
    ASSERT_EQ(stripes.size(), 20u);
    EXPECT_EQ(stripes[0].y, float(639 % 480));
    // Stripes are 24 apart, so twenty span the 480 rows, and each wraps by itself: the last is at
    // 456 + 639 = 1095, which is 135 after the remainder.
    EXPECT_EQ(stripes[19].y, float((19 * 24 + 639) % 480));
    EXPECT_EQ(stripes[0].x, 320.0f);
    const auto bands = ui_test::seen_sprites_of(ui, 2645);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[1].y, 426.0f);
    // With a texture of 64 by 27 these scales give 640 by 54, so the second band, starting at 426,
    // ends exactly at 480.
    EXPECT_FLOAT_EQ(bands[0].scale_x, 10.0f);
    EXPECT_FLOAT_EQ(bands[0].scale_y, 2.0f);
    title_backdrop_draw(ui, scroll);
    EXPECT_EQ(scroll, 0.0f) << "past 640 it starts again";
}

// The constructor already enters the screen, so whatever a test sets on the run afterwards, such
// as the seats, is first met by an update.
struct ReturnRun {
    explicit ReturnRun(std::int32_t from)
    {
        ui.cadence = 60;
        // Coming from the title there is no fade; from elsewhere the screen starts black and fades
        // in.
        ui.fade_phase = from == state_number(StateId::kTitle) ? 0 : 2;
        ui_test::seed_texture_sizes(ui, 4000, 64.0f, 32.0f);
        front_end.previous_state = from;
        front_end.screen = TitleScreen{};
        title_return_enter(front_end, ui);
    }
    TitleScreen& title() { return std::get<TitleScreen>(front_end.screen); }
    void update(std::uint16_t pressed = 0)
    {
        ui.draw_list.clear();
        ui.cues.clear();
        ui.pads[0].pressed = pressed;
        title_return_update(front_end, ui);
        ui_fade_step(ui);
    }
    FrontEnd front_end;
    Ui ui;
};

TEST(TitleReturn, ThirtySecondsThenBlackThenTheAttract)
{
    ReturnRun run(state_number(StateId::kTitle));
    EXPECT_EQ(run.title().timer, 30 * 60);
    EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3729).size(), 1u) << "drawn at entry";
    int updates = 0;
    while (run.front_end.exit_index < 0 && updates < 40 * 60) {
        run.update();
        ++updates;
        EXPECT_EQ(ui_test::seen_sprites_of(run.ui, 3729).size(), 1u);
    }
    EXPECT_EQ(run.front_end.exit_index, 0);
    EXPECT_EQ(run.ui.fade_phase, 2);
    EXPECT_EQ(run.title().leave_mode, 1);
    // 1832 updates in all: one, then 1800 for the timer, then 31 until the screen is black and the
    // exit index is set.
    EXPECT_EQ(updates, 1 + 30 * 60 + 31);
    const auto prompt = ui_test::seen_sprites_of(run.ui, 3729);
    EXPECT_EQ(prompt[0].x, 225.0f);
    EXPECT_EQ(prompt[0].y, 335.0f);
    EXPECT_NE(prompt[0].flags & 0x4000u, 0u);
}

TEST(TitleReturn, APressGoesToTheTitleWithoutAFade)
{
    for (const std::int32_t from : {state_number(StateId::kTitle), state_number(StateId::kAttractDemo)}) {
        // The pad watch looks for the player's seat: the lowest connected device.
        SeatTable seats;
        // The lower device id sits in the later seat, so picking the first seat in use would give
        // 3 instead of 1.
        seats.seats[0].in_use = 1;
        seats.seats[0].device.id = 3;
        seats.seats[2].in_use = 1;
        seats.seats[2].device.id = 1;
        ReturnRun run(from);
        run.front_end.seats = &seats;
        run.front_end.pad_watch.lost = true;
        // From the attract demo the fade-in has to end before step 2 takes a press; 60 updates are
        // allowed for it.
        for (int i = 0; i < 60 && run.title().step != 2; ++i)
            run.update();
        ASSERT_EQ(run.title().step, 2) << from;
        run.update(kPadStart);
        EXPECT_FALSE(run.front_end.pad_watch.lost);
        // This is the device id and not a seat index, since the seats in use are 0 and 2.
        EXPECT_EQ(run.front_end.pad_watch.watched, 1);
        EXPECT_EQ(run.front_end.exit_index, 1);
        ASSERT_EQ(run.ui.cues.size(), 1u);
        EXPECT_EQ(run.ui.cues[0].cue, 14);
        EXPECT_EQ(run.ui.fade_phase, 0);
        EXPECT_EQ(run.title().leave_mode, 21);
    }
}

} // namespace
