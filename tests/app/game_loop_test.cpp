/*
 * Drives the frame loop and the game start on a loop without a window, and checks what they leave
 * in the state, on stderr and on disk. Time comes from a clock moved by hand, so a test sets the
 * clock readings, calls run_frame and then reads the update and frame counts. Capture tests fill
 * in the options and the environment first, because read_stepping_switches takes its values at the
 * moment it is called. Start tests that need data write a core pack into a temporary folder and
 * open it before game_start.
 */
#include "app/game_loop.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_init.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "battle/hud/battle_hud_state.h"
#include "battle/run/battle_run.h"
#include "frontend/text_strings.h"
#include "loop_fixture.h"
#include "packs/pack_builder.h"
#include "packs/pack_format.h"
#include "render/renderer_recorder.h"
#include "story/game_text.h"
#include "support/core_pack.h"
#include "support/menu_files.h"
#include "support/test_support.h"
#include "tables/rand_table_load.h"
#include "ui/layouts/layout_sprite.h"
#include "ui/stand/model_stand.h"
#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"
#include "world/data/battle_data.h"
#include "world/fixed/rand_draws.h"

namespace {

using loop_test::fake_now_ns;
using loop_test::fake_waited_ns;
using loop_test::LoopFixture;

constexpr std::uint64_t kSecondNs = 1000000000ull;

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // The variable is removed here even if it had a value before the object was made; that earlier
    // value isn't put back.
    ~ScopedEnv() { unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object. The tests pass string
    // literals.
    const char* name_;
};

TEST(FrameLoop, SeedGivesTheRandomIndex)
{
    struct Case {
        std::int32_t seed;
        bool capture_run;
        std::uint64_t now_ns;
        std::int32_t index;
    };
    // A seed of 0 or more wraps at 2047, the length of the random table: 2047 gives 0 and 2048
    // gives 1. A negative seed takes the clock instead, 4096 % 2047 = 2, except in a capture run,
    // where it gives 0 so that runs repeat. The largest clock value gives 511, which holds only if
    // the remainder is taken before the number is narrowed to 32 bits.
    const Case cases[] = {
        {0, false, 99, 0},  {5, false, 99, 5},    {2046, true, 0, 2046},
        {2047, true, 0, 0}, {2048, false, 0, 1},  {-1, true, 123456, 0},
        {-7, true, 99, 0},  {-1, false, 4096, 2}, {-1, false, ~0ull, std::int32_t(~0ull % 2047)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(random_index_for_seed(c.seed, c.capture_run, c.now_ns), c.index);
    }
}

TEST(FrameLoop, SteppingSwitchesAreClamped)
{
    struct Case {
        std::optional<std::string> value;
        std::int32_t fast;
        std::int32_t between;
    };
    // The same text goes to both switches, whose upper limits differ: 12 becomes 8 updates per
    // frame but stays 12 frames per update, and 99 becomes 8 and 16. Unset, zero, negative and
    // non-numeric text all give 1.
    const Case cases[] = {
        {std::nullopt, 1, 1}, {"0", 1, 1},   {"-3", 1, 1},  {"x", 1, 1},
        {"4", 4, 4},          {"12", 8, 12}, {"99", 8, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("unset"));
        ScopedEnv fast("GRAVELSTORM_DEV_FAST", c.value);
        ScopedEnv between("GRAVELSTORM_DEV_BETWEEN", c.value);
        LoopFixture f;
        // Set before the switches are read, since the call is expected to mark a run with a frame
        // count as a capture.
        f.state->options.frames = 3;
        read_stepping_switches(*f.loop);
        EXPECT_TRUE(f.loop->capture_run);
        EXPECT_EQ(f.loop->steps_per_frame, c.fast);
        EXPECT_EQ(f.loop->frames_per_step, c.between);
    }
}

TEST(FrameLoop, StallRunsEightUpdatesAndDropsTheRest)
{
    LoopFixture f;
    // The fixture's own wait would move the fake clock on, and the second frame would then see
    // time pass.
    f.loop->clock.wait = [](std::uint64_t) {}; // the frame limit takes no time here
    f.loop->last_clock = 0.0;
    fake_now_ns = kSecondNs;
    EXPECT_TRUE(run_frame(*f.loop));
    EXPECT_EQ(f.loop->front_end.update_count, 8);
    // The time left after the eighth update is cut to exactly one update. That makes the
    // interpolation factor 1 and leaves a ninth update for the next frame.
    EXPECT_DOUBLE_EQ(f.state->update_clock, kUpdateSeconds);
    EXPECT_FLOAT_EQ(frame_interpolation(*f.loop), 1.0f);
    // No time passes: only the one carried update runs.
    EXPECT_TRUE(run_frame(*f.loop));
    EXPECT_EQ(f.loop->front_end.update_count, 9);
    EXPECT_DOUBLE_EQ(f.state->update_clock, 0.0);
    EXPECT_EQ(f.state->frame_number, 2);
}

// Under a fight every frame restores the menu sprites of the last update and draws the HUD
// over them: the HUD's text goes with its frame, however many frames pass without an update.
TEST(FrameLoop, HudTextIsDrawnOncePerFrameUnderAFight)
{
    LoopFixture f;
    f.loop->clock.wait = [](std::uint64_t) {}; // no time passes: no updates
    f.loop->last_clock = 0.0;
    f.state->update_clock = 0.0;
    fake_now_ns = 0;
    Ui& ui = f.loop->ui;
    ui.renderer = &f.renderer;
    SpriteQuad menu;
    // This key tells the menu's sprite from the HUD's glyphs, which carry kGlyphFontKey, when the
    // list is counted below.
    menu.key = -1;
    menu.w = 8.0f;
    menu.h = 8.0f;
    f.loop->kept_sprites = {menu};
    BattleRun& battle = f.loop->battle;
    battle.active = true;
    battle.vs = true;
    f.state->world.battle_data = std::make_shared<BattleData>();
    hud::HudState& hud = battle.hud;
    // The HUD is put by hand into the state of a fight with its quit box already open and built,
    // so the box's text is there to draw without reading tables from a pack.
    hud.tables_loaded = true;
    hud.vs_active = true;
    hud.vs_phase = 2;
    hud.quit_box_open = true;
    hud.quit_box_built = true;
    hud.quit_box.active = true;
    hud.quit_box.done = true;
    // These three codes are the only text in the box, hence the three glyphs expected in each
    // frame.
    hud.quit_box.lines[0] = {1, 2, 3};
    hud.layout.battle_sprites.assign(6, LayoutSprite{});
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(run_frame(*f.loop));
        EXPECT_EQ(f.loop->front_end.update_count, 0);
        std::size_t glyphs = 0;
        std::size_t kept = 0;
        // The list as handed to the renderer (which drops the glyphs: no font texture here).
        for (const SpriteQuad& quad : ui.placed_list) {
            glyphs += quad.key == kGlyphFontKey ? 1 : 0;
            kept += quad.key == -1 ? 1 : 0;
        }
        // A count of 6 on the second frame would mean that the first frame's text had stayed in
        // the list.
        EXPECT_EQ(glyphs, 3u);
        EXPECT_EQ(kept, 1u);
        EXPECT_EQ(ui.draw_list.size(), 1u) << "the frame's HUD sprites go again";
    }
}

TEST(FrameLoop, FrameLimitWaitsOnTheLoopsClock)
{
    LoopFixture f;
    f.pc_settings.values.frame_cap = 1; // a budget of one second
    fake_now_ns = 2 * kSecondNs;
    // Equal to the 2 s on the fake clock, so no time has passed when the frame begins.
    f.loop->last_clock = 2.0;
    // The real clock runs beside the fake one to catch a true sleep: the budget is a full second,
    // and the test allows half of one.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(run_frame(*f.loop));
    EXPECT_EQ(fake_waited_ns, kSecondNs) << "the whole budget, on the test clock";
    EXPECT_EQ(fake_now_ns, 3 * kSecondNs);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << "no real sleep";

    f.state->options.frames = 5; // a capture run never waits
    read_stepping_switches(*f.loop);
    EXPECT_TRUE(run_frame(*f.loop));
    // Still the one second waited by the first frame, so the capture frame added nothing.
    EXPECT_EQ(fake_waited_ns, kSecondNs);
}

TEST(FrameLoop, CaptureRunIgnoresTheWallClock)
{
    for (int fast : {1, 3, 8}) {
        SCOPED_TRACE(fast);
        ScopedEnv env("GRAVELSTORM_DEV_FAST", std::to_string(fast));
        LoopFixture f;
        f.state->options.frames = 3;
        read_stepping_switches(*f.loop);
        for (int frame = 1; frame <= 3; ++frame) {
            // The clock jumps by 1, 2 and 3 seconds, yet each frame runs the set number of
            // updates: at 3 per frame the counts go 3, 6, 9.
            fake_now_ns += kSecondNs * std::uint64_t(frame); // stalls change nothing
            run_frame(*f.loop);
            EXPECT_EQ(f.loop->front_end.update_count, fast * frame);
        }
        EXPECT_EQ(f.state->frame_number, 3);
        EXPECT_FALSE(f.state->running); // the third frame was the last
    }
}

// The game opens its pause menu out of focus; the viewer has none, so its clock holds.
TEST(FrameLoop, ViewerClockHoldsOutOfFocusWhenAskedTo)
{
    struct Case {
        bool viewer;
        bool focused;
        bool focus_pause;
        double added;
    };
    // The call moves the clock from 1.0 to 1.25, so 0.25 is added unless the clock holds. It holds
    // only in the third case, where all three conditions meet: a viewer, no focus and the pause
    // setting on.
    const Case cases[] = {
        {false, false, true, 0.25}, {true, true, true, 0.25},   {true, false, true, 0.0},
        {true, false, false, 0.25}, {false, true, false, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewer) + std::to_string(c.focused) + std::to_string(c.focus_pause));
        LoopFixture f;
        if (c.viewer)
            f.loop->viewer = std::make_unique<ViewerRun>();
        f.pc_settings.focused = c.focused;
        f.pc_settings.values.focus_pause = c.focus_pause ? 1 : 0;
        f.loop->last_clock = 1.0;
        f.state->update_clock = 0.0;
        advance_update_clock(*f.loop, 1.25);
        EXPECT_DOUBLE_EQ(f.state->update_clock, c.added);
        // The last reading moves on even while the update clock holds, so the time spent out of
        // focus isn't made up in one burst when the focus returns.
        EXPECT_DOUBLE_EQ(f.loop->last_clock, 1.25);
    }
}

// Out of focus the game mutes (the default), but a capture run's sound and pictures follow its
// updates: another window taking the focus changes nothing in it.
TEST(FrameLoop, OnlyARunThatIsNotCapturedMutesOutOfFocus)
{
    // The test pushes a real SDL event and lets pump_events take it from the queue, so SDL's event
    // subsystem has to be running.
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_EVENTS)) << SDL_GetError();
    for (const bool capture : {false, true}) {
        SCOPED_TRACE(capture);
        LoopFixture f;
        f.loop->capture_run = capture;
        // The test rests on this default; with muting off, the uncaptured run would have no reason
        // to react.
        ASSERT_EQ(f.pc_settings.values.mute_unfocused, 1);
        SDL_Event event{};
        event.type = SDL_EVENT_WINDOW_FOCUS_LOST;
        ASSERT_TRUE(SDL_PushEvent(&event)) << SDL_GetError();
        pump_events(*f.loop);
        // The capture run still counts as focused after the event and the other run doesn't, so
        // the expected value is the capture flag itself.
        EXPECT_EQ(f.pc_settings.focused, capture);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(FrameLoop, InBetweenFramesMoveOnlyThePicture)
{
    ScopedEnv env("GRAVELSTORM_DEV_BETWEEN", "4");
    LoopFixture f;
    // Far more than the eight frames run here, so the capture doesn't end partway through.
    f.state->options.frames = 100;
    read_stepping_switches(*f.loop);
    // With 4 frames per update the factor climbs by a quarter each frame. On the fourth frame the
    // update runs and the factor drops to 0, so the count first changes there and again on the
    // eighth.
    const float factors[] = {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f};
    const int updates[] = {0, 0, 0, 1, 1, 1, 1, 2};
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(run_frame(*f.loop));
        EXPECT_FLOAT_EQ(frame_interpolation(*f.loop), factors[frame]);
        EXPECT_EQ(f.loop->front_end.update_count, updates[frame]);
    }
}

TEST(FrameLoop, TheMenuFrameDrawsTheUisModelsOnlyWhileItMarksThemFilled)
{
    // Frames between updates: the Ui's lists stay as the last update left them.
    ScopedEnv env("GRAVELSTORM_DEV_BETWEEN", "4");
    LoopFixture f;
    RendererRecorder recorder;
    // The recorder keeps the list each frame hands to the renderer, which is what the test
    // compares with the Ui's own lists.
    f.renderer.recorder = &recorder;
    f.state->options.frames = 100;
    read_stepping_switches(*f.loop);
    // Both passes fall before the first update, which is due on the fourth frame, so nothing
    // refills the lists set by hand here.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        f.loop->ui.model_draws.records.resize(2);
        f.loop->ui.model_draws.arena.resize(16);
        // The lists are filled in both passes and only this flag differs, so an empty recorded
        // frame shows that the flag decides and not the size of the lists.
        f.loop->ui.model_shown = shown;
        ASSERT_TRUE(run_frame(*f.loop));
        ASSERT_FALSE(recorder.frames.empty());
        EXPECT_EQ(f.loop->front_end.update_count, 0);
        EXPECT_EQ(recorder.frames.back().list.records.size(), shown ? 2u : 0u);
        EXPECT_EQ(recorder.frames.back().list.arena.size(), shown ? 16u : 0u);
    }
}

// The menus' stand and trophies draw through the scene's own steps, which only the shell can
// give them: without these the stand's machines and the trophies never show.
TEST(FrameLoop, TheShellGivesTheMenusStandAndTrophiesTheScenesDrawing)
{
    LoopFixture f;
    // Neither game_start nor a frame has run, so these calls must already be in place once the
    // fixture has bound its services.
    const StandSceneCalls& scene = f.loop->front_end.stand->scene;
    EXPECT_TRUE(scene.pose && scene.items && scene.build);
    EXPECT_TRUE(f.loop->ui.trophies.draw && f.loop->ui.trophies.reset);
}

TEST(FrameLoop, QuitEventEndsTheLoopBeforeDrawing)
{
    LoopFixture f;
    f.state->update_clock = 0.0;
    f.state->running = false; // what a quit event leaves behind
    // Time has passed since the last reading, so the loop isn't stopping merely because nothing is
    // due. The frame number staying at 0 shows that it left before finishing a frame.
    fake_now_ns = kSecondNs / 60;
    f.loop->last_clock = 0.0;
    EXPECT_FALSE(run_frame(*f.loop));
    EXPECT_EQ(f.state->frame_number, 0);
}

TEST(FrameLoop, RouteQuitDrawsOneLastFrame)
{
    LoopFixture f;
    f.loop->route.quit = true;
    // Unlike a cleared running flag, which stops the loop before the frame, the route's quit lets
    // this frame finish and be counted, and the loop then clears the flag itself.
    EXPECT_FALSE(run_frame(*f.loop));
    EXPECT_EQ(f.state->frame_number, 1);
    EXPECT_FALSE(f.state->running);
    EXPECT_EQ(f.loop->exit_code, 0);
}

TEST(FrameLoop, CapturesGoToTheirNames)
{
    qt_test::TempDir dir;
    // Asks for a numbered picture of frame 0 alone, so out_0.png must appear and out_1.png must
    // not.
    ScopedEnv shots("GRAVELSTORM_DEV_SHOTS", "0");
    LoopFixture f;
    f.state->options.frames = 3;
    f.state->options.capture_path = (dir / "out.png").string();
    read_stepping_switches(*f.loop);
    f.loop->route.shot_folder = dir.path().string() + "/";
    // Each of the three frames writes a different picture. The first gives out_0.png. The route's
    // path is set once one frame is counted, so the second gives route.png, and the last gives
    // out.png.
    while (run_frame(*f.loop)) {
        if (f.state->frame_number == 1)
            f.loop->route.shot_path = (dir / "route.png").string();
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "out_0.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "route.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "out.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out_1.png"));
    EXPECT_EQ(f.state->frame_number, 3);
}

TEST(FrameLoop, RouteShotOnTheLastCaptureFrameIsSaved)
{
    qt_test::TempDir dir;
    ScopedEnv shots("GRAVELSTORM_DEV_SHOTS", "0");
    LoopFixture f;
    f.state->options.frames = 2;
    f.state->options.capture_path = (dir / "out.png").string();
    read_stepping_switches(*f.loop);
    // With two frames in all, the path set after the first frame meets the last one, the same
    // frame that would write out.png.
    while (run_frame(*f.loop)) {
        if (f.state->frame_number == 1)
            f.loop->route.shot_path = (dir / "route.png").string();
    }
    EXPECT_EQ(f.state->frame_number, 2);
    EXPECT_TRUE(std::filesystem::exists(dir / "route.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.png")); // the shot took its place
    // Saving the shot clears the path, so one request gives one picture.
    EXPECT_TRUE(f.loop->route.shot_path.empty());
}

// A capture into a folder that does not exist yet makes the folder, and the picture is
// written whole through a temporary that does not stay behind.
TEST(FrameLoop, CaptureMakesItsFolder)
{
    qt_test::TempDir dir;
    LoopFixture f;
    f.state->options.frames = 1;
    f.state->options.capture_path = (dir / "new" / "deeper" / "out.png").string();
    read_stepping_switches(*f.loop);
    while (run_frame(*f.loop)) {
    }
    EXPECT_EQ(f.loop->exit_code, 0);
    const std::string png = qt_test::read_file(dir / "new" / "deeper" / "out.png");
    // The hex escape ends at 89 because P is no hex digit, so these are the four bytes that open a
    // PNG file.
    EXPECT_EQ(png.substr(0, 4), "\x89PNG");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "new" / "deeper"))
        names.push_back(entry.path().filename().string());
    // Comparing the whole folder listing catches a temporary file left behind under any name.
    EXPECT_EQ(names, std::vector<std::string>{"out.png"});
}

TEST(FrameLoop, DrawFailureEndsTheRunWithOne)
{
    qt_test::TempDir dir;
    LoopFixture f;
    f.state->options.frames = 1;
    // A plain file where the capture's folder should be: the folder can't be made.
    qt_test::write_file(dir / "plain", "x");
    f.state->options.capture_path = (dir / "plain" / "out.png").string();
    read_stepping_switches(*f.loop);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(run_frame(*f.loop));
    const std::string err = testing::internal::GetCapturedStderr();
    // A search with rfind from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(err.rfind("draw: ", 0), 0u) << err;
    EXPECT_EQ(f.loop->exit_code, 1);
    // A frame that fails to save its picture isn't counted.
    EXPECT_EQ(f.state->frame_number, 0);
}

TEST(GameStart, UnreadableFilesEndWithTwo)
{
    struct Case {
        const char* name;
        bool route;
        const char* text; // null: the file is missing
        const char* error;
    };
    // Two cases go to the battle script reader and two to the route reader. Each reader gets a
    // missing file and one with a word where a number belongs: "zero" in the script, and "x" as
    // the route's WAIT.
    const Case cases[] = {
        {"missing battle script", false, nullptr, "battle script: can't open "},
        {"bad battle script", false, "10 0 0 0 zero 1\n", "battle script: "},
        {"missing route", true, nullptr, "route: can't read "},
        {"bad route", true, "6 x kill\n", "route: r.txt:1: want STATE WAIT ACTION\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qt_test::TempDir dir;
        const std::filesystem::path path = dir / "r.txt";
        if (c.text != nullptr)
            qt_test::write_file(path, c.text);
        LoopFixture f;
        (c.route ? f.state->options.route_path : f.state->options.battle_script_path) = path.string();
        testing::internal::CaptureStderr();
        // The fixture has no pack open, which alone would end the start with 1, as the next test
        // shows. Getting 2 means that these files are read before the random table is looked for.
        EXPECT_EQ(game_start(*f.loop), 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind(c.error, 0), 0u) << err;
    }
}

TEST(GameStart, MissingRandomTableEndsWithOne)
{
    LoopFixture f;
    testing::internal::CaptureStderr();
    // No pack was opened on the fixture, so the start can't find its table.
    EXPECT_EQ(game_start(*f.loop), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("start: ", 0), 0u) << err;
}

// The menus' files are read at start: without them the start fails with the reader's reason.
TEST(GameStart, MissingMenuFilesEndWithOne)
{
    qt_test::TempDir dir;
    PackBuilder builder;
    std::string text = "(rand-table";
    // A full table of 2047 entries, all zero, lets the start get past this step and fail on the
    // menu files instead.
    for (int i = 0; i < 2047; ++i)
        text += " 0";
    text += ")\n";
    builder.add_entry(pack_kind_sexp, kPackNoId, "tables/rand_table.sexp",
                      std::vector<std::uint8_t>(text.begin(), text.end()));
    std::filesystem::create_directories(dir / "data");
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "packs", dir / "data", error)) << error;

    LoopFixture f;
    ASSERT_TRUE(f.packs.open((dir / "data").string(), (dir / "packs").string(), error)) << error;
    testing::internal::CaptureStderr();
    EXPECT_EQ(game_start(*f.loop), 1);
    // The whole of stderr is compared: the Ui's own line comes first, then the start's line with
    // the same reason.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ui: no pack holds ui/images.sexp\nstart: no pack holds ui/images.sexp\n");
}

TEST(GameStart, LoadsTheRandomTableFightsDrawFrom)
{
    // A core pack whose random table holds 3 x its index, so a draw shows where it came from.
    qt_test::TempDir dir;
    PackBuilder builder;
    std::string text = "(rand-table";
    for (int i = 0; i < 2047; ++i)
        text += " " + std::to_string(3 * i);
    text += ")\n";
    builder.add_entry(pack_kind_sexp, kPackNoId, "tables/rand_table.sexp",
                      std::vector<std::uint8_t>(text.begin(), text.end()));
    std::filesystem::create_directories(dir / "data");
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "packs", dir / "data", error)) << error;

    LoopFixture f;
    ASSERT_TRUE(f.packs.open((dir / "data").string(), (dir / "packs").string(), error)) << error;
    testing::internal::CaptureStderr();
    // The result is dropped because this pack has no menu files, so the start fails as in the test
    // above. The table has been read by then, which is all this test needs.
    game_start(*f.loop);
    testing::internal::GetCapturedStderr();

    // A fight's BattleData takes a copy of this table; the draws read that copy.
    BattleData data;
    data.rand_table = rand_table();
    std::int32_t index = 0;
    // The index moves on before the table is read: 0 becomes 1, and entry 1 holds 3 * 1 = 3.
    // Reading first would give entry 0, which is 0.
    EXPECT_EQ(rand_table_next(data.rand_table, index), 3);
    EXPECT_EQ(index, 1);
}

// The talks draw with the menu's font and pictures and name the player by the last
// "str.25bae0" of the strings file.
TEST(GameStart, TheTalkContextTakesTheUisFontPicturesAndPlayerName)
{
    // The loaded strings aren't part of the fixture, so they are cleared before and after;
    // otherwise this name could carry over into another test.
    text_strings_reset();
    qt_test::TempDir dir;
    PackBuilder builder;
    qt_test::add_menu_files(builder, dir / "data");
    std::string text = "(rand-table";
    for (int i = 0; i < 2047; ++i)
        text += " 0";
    text += ")\n";
    builder.add_entry(pack_kind_sexp, kPackNoId, "tables/rand_table.sexp",
                      std::vector<std::uint8_t>(text.begin(), text.end()));
    // The same key appears twice with different texts, so the result shows which one counts: "AB",
    // the later one.
    const std::string strings = "(string \"str.25bae0\" \"ABC\")\n(string \"str.25bae0\" \"AB\")\n";
    builder.add_entry(pack_kind_sexp, kPackNoId, "text/strings.sexp",
                      std::vector<std::uint8_t>(strings.begin(), strings.end()));
    std::string error;
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "packs", dir / "data", error)) << error;

    LoopFixture f;
    f.state->options.data_dir = (dir / "data").string();
    ASSERT_TRUE(f.packs.open((dir / "data").string(), (dir / "packs").string(), error)) << error;
    testing::internal::CaptureStderr();
    const int started = game_start(*f.loop);
    const std::string err = testing::internal::GetCapturedStderr();
    // An assert, since the context is only worth reading after a start that succeeded; the
    // captured text then says why it didn't.
    ASSERT_EQ(started, 0) << err;
    const TalkContext& context = f.loop->front_end.talk_context;
    // The addresses are compared, not the contents: the context must point at the Ui's own font
    // and sheets, which live in the same loop.
    EXPECT_EQ(context.atlas, &f.loop->ui.font);
    EXPECT_EQ(context.catalogue, &f.loop->ui.sheets);
    EXPECT_EQ(context.player_text, encode_game_text(f.loop->ui.font, "AB"));
    // Three codes for two letters, one more than the text has.
    EXPECT_EQ(context.player_text.size(), 3u);
    text_strings_reset();
}

} // namespace
