/*
 * Runs the movie screen with a scripted event in place of real playback, so a test decides what
 * each update's event returns and sees what it was given. A test hands a result to the fixture's
 * update, which queues it, runs the screen once and leaves the fades, the exit or the sprites to
 * be checked. The queue and the recorded inputs are globals shared by all tests, so they have to
 * be emptied before each use.
 */
#include "frontend/boot/movie_screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <variant>

#include "frontend/front_end.h"
#include "frontend/menu_music_audio.h"
#include "pc/pads/pad_state.h"
#include "ui/sprites/texture_keys.h"
#include "ui/support/seen_sprite.h"
#include "ui/ui.h"

namespace {

// The scripted movie event: each update takes the next result and notes its input.
std::deque<MovieEventResult> g_results;
std::vector<MovieInput> g_inputs;
std::vector<std::uint32_t> g_types;

// Takes the oldest queued result and records the input and movie type it was called with. With
// nothing queued it returns a default result, though the call is still recorded.
MovieEventResult scripted_event(MovieRequest& request, MoviePlayer& player, Audio& audio,
                                const MovieInput& input, const std::vector<Subtitle>& subtitles, double dt)
{
    (void)player;
    (void)audio;
    (void)subtitles;
    // The screen passes a fixed time step of a sixtieth of a second.
    EXPECT_DOUBLE_EQ(dt, 1.0 / 60.0);
    g_inputs.push_back(input);
    g_types.push_back(request.type);
    if (g_results.empty())
        return {};
    const MovieEventResult result = g_results.front();
    g_results.pop_front();
    return result;
}

class MovieScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_results.clear();
        g_inputs.clear();
        g_types.clear();
        // The scripted event is installed before boot_movie_enter and the first update, so no real
        // playback is started.
        front_end.movie_event_run = scripted_event;
        front_end.movie_files_read = true;
        front_end.state = state_number(StateId::kOpeningMovie);
        front_end.screen = MovieScreen{};
        // Audio has to be set: without it the screen exits at once and doesn't call the event.
        ui.audio = &audio.audio();
        ui.fade_phase = 2;
        boot_movie_enter(front_end, ui);
    }

    // The draw list is emptied before the screen runs, so it holds this update's sprites only. Pad
    // presses are dropped afterwards, but pointer clicks and the fade phase stay as the test set
    // them.
    void update(const MovieEventResult& result)
    {
        g_results.push_back(result);
        ui.draw_list.clear();
        movie_state_update(front_end, ui);
        ui.pads[0].pressed = 0;
    }

    frontend_test::MenuMusicAudio audio;
    FrontEnd front_end;
    Ui ui;
};

TEST_F(MovieScreenTest, BootStatesPlayTheirMovies)
{
    const std::pair<StateId, std::uint32_t> cases[] = {{StateId::kVantorelLogo, 0},
                                                       {StateId::kSoundLogo, 1},
                                                       {StateId::kAttractMovie, 2},
                                                       {StateId::kOpeningMovie, 3}};
    for (const auto& [state, movie] : cases) {
        front_end.state = state_number(state);
        front_end.screen = MovieScreen{};
        boot_movie_enter(front_end, ui);
        EXPECT_EQ(std::get<MovieScreen>(front_end.screen).request.type, movie);
    }
}

TEST_F(MovieScreenTest, InputsGivenToTheEvent)
{
    ui.pads[0].pressed = 0x8; // a direction alone is no input
    update({});
    ui.pads[0].pressed = 0x20;
    update({});
    ui.pointer.right_clicked = true;
    // Phase 2 is the covered screen reported as black; phase 0 is an open one.
    ui.fade_phase = 0;
    update({});
    ASSERT_EQ(g_inputs.size(), 3u);
    EXPECT_FALSE(g_inputs[0].any_input);
    EXPECT_TRUE(g_inputs[0].screen_black);
    EXPECT_TRUE(g_inputs[1].any_input);
    EXPECT_TRUE(g_inputs[2].any_input);
    EXPECT_FALSE(g_inputs[2].screen_black);
    ui.pads[0].pressed = kPadA;
    // The click would otherwise still be held in this update, since only the pad is cleared for
    // the test.
    ui.pointer.right_clicked = false;
    update({});
    EXPECT_TRUE(g_inputs[3].accept);
    EXPECT_EQ(g_types[0], 3u);
}

// The reset comes first, then the fade out, then the fade in; the exit last.
TEST_F(MovieScreenTest, ResultAppliedInOrder)
{
    MovieEventResult fade_in;
    fade_in.fade_in_duration = 5.0f;
    MovieEventResult reset_then_in = fade_in;
    reset_then_in.started = true;
    // The reset takes the phase from 2 to 0, and a fade in starts only from 2. Applied the other
    // way round, the two would not leave the fade idle for this reason.
    update(reset_then_in);
    EXPECT_EQ(ui.fade_phase, 0); // the fade in finds no covered screen

    ui.fade_phase = 2;
    update(fade_in);
    EXPECT_EQ(ui.fade_phase, 3);

    ui.fade_phase = 2;
    MovieEventResult reset_then_out;
    reset_then_out.started = true;
    reset_then_out.fade_out_duration = 10.0f;
    reset_then_out.fade_colour = 0x102030;
    // Here the phase goes from 2 to 0 by the reset and then to 1 by the fade out. A reset applied
    // last would wipe the fade out and leave 0.
    update(reset_then_out);
    EXPECT_EQ(ui.fade_phase, 1);
    EXPECT_EQ(ui.fade_colour, 0x102030u);

    MovieEventResult done;
    done.done = true;
    done.exit = 0;
    EXPECT_EQ(front_end.exit_index, -1);
    update(done);
    EXPECT_EQ(front_end.exit_index, 0);
}

TEST_F(MovieScreenTest, FrameDrawnAtTheTopLeftAtItsSize)
{
    MovieEventResult show;
    show.show = true;
    update(show);
    EXPECT_TRUE(ui.draw_list.empty()); // no frame decoded yet

    front_end.movie.image_width = 320;
    front_end.movie.image_height = 240;
    // Four bytes for each pixel, so the buffer matches the size set above.
    front_end.movie.pixels.assign(320 * 240 * 4, 0x80);
    update(show);
    ASSERT_EQ(ui.draw_list.size(), 1u);
    const SpriteQuad& quad = ui.draw_list[0];
    EXPECT_EQ(quad.key, kPictureKey);
    EXPECT_EQ(quad.x, 0.0f);
    EXPECT_EQ(quad.y, 0.0f);
    EXPECT_EQ(quad.w, 320.0f);
    EXPECT_EQ(quad.h, 240.0f);
    EXPECT_EQ(quad.blend, 260);
    EXPECT_EQ(quad.flags & 2u, 2u);
}

// A missing texture or a changed width or height asks for a new one, whatever the stamps say. With
// the size unchanged, a different stamp asks for an update and an equal one for nothing.
TEST(MovieUploadNeeded, NewSizeCreatesNewStampUploads)
{
    const TextureSlot none;
    const TextureSlot live{7, 320, 240};
    struct Case {
        const TextureSlot* slot;
        std::uint64_t cached;
        std::int32_t w;
        std::int32_t h;
        std::uint64_t stamp;
        MovieUpload want;
    };
    const Case cases[] = {
        {&none, 0, 320, 240, 0, MovieUpload::kCreate}, {&live, 4, 320, 240, 5, MovieUpload::kUpdate},
        {&live, 5, 320, 240, 5, MovieUpload::kNone},   {&live, 5, 640, 240, 5, MovieUpload::kCreate},
        {&live, 5, 320, 480, 6, MovieUpload::kCreate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(movie_upload_needed(*c.slot, c.cached, c.w, c.h, c.stamp), c.want) << c.w << "x" << c.h;
}

TEST_F(MovieScreenTest, SubtitleInsideTheListOnly)
{
    ui_test::seed_texture_sizes(ui, 16, 18.0f, 18.0f);
    ui.font.glyphs[0x41] = 3;
    // Glyph 3 is the one used, so both metric lists need four entries.
    ui.font.left.assign(4, 0);
    ui.font.advance.assign(4, 18);
    front_end.movie_subtitles = {{0, 10, "AA"}};
    front_end.movie.image_width = 4;
    front_end.movie.image_height = 4;
    front_end.movie.pixels.assign(64, 0);
    MovieEventResult show;
    show.show = true;
    show.subtitle = 1;
    update(show);
    // Index 1 is past the single subtitle, so only the picture is drawn; index 0 adds a quad for
    // each of its two letters.
    EXPECT_EQ(ui.draw_list.size(), 1u);
    show.subtitle = 0;
    update(show);
    ASSERT_EQ(ui.draw_list.size(), 3u);
    // Two glyphs of 18, centred on x 320.
    EXPECT_EQ(ui.draw_list[1].y, 416.0f);
    EXPECT_EQ(ui.draw_list[1].x, 320.0f - 18.0f);
}

TEST(MovieScreenSilent, WithoutAudioExitsAtOnce)
{
    // This test doesn't use the fixture, so it has to empty the shared lists itself.
    g_results.clear();
    g_inputs.clear();
    FrontEnd front_end;
    Ui ui;
    front_end.movie_event_run = scripted_event;
    front_end.screen = MovieScreen{};
    movie_state_enter(front_end, ui, 0);
    EXPECT_FALSE(front_end.movie_files_read); // nothing to play them with
    movie_state_update(front_end, ui);
    EXPECT_EQ(front_end.exit_index, 0);
    EXPECT_TRUE(g_inputs.empty());
    movie_state_leave(front_end, ui);
}

} // namespace
