/*
 * Plays short movies made by ffmpeg through the player and checks, update by update, which picture
 * is shown, what the clock reads and when the movie counts as finished. The clock follows the
 * sound's position while there is sound to follow, and otherwise grows by the update step; the
 * picture due is the clock times the frame rate, rounded down. The later tests drive whole events,
 * where a request moves through numbered steps, starts movies on the shared player and reports
 * fades, subtitles and its exit. Sound advances only when a test mixes, so a test can hold it
 * still while the pictures are updated.
 */
#include "audio/movie_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/movie_event.h"
#include "audio/music_streams.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

namespace {

// One update. It matches the 800 sample frames mixed per update: 800 / 48000 is 1/60 s, so sound
// and update clock advance at the same pace.
constexpr double movie_dt = 1.0 / 60.0;
// The picture size is written out again in the ffmpeg arguments below, so the two have to change
// together.
constexpr int movie_w = 64;
constexpr int movie_h = 48;

// A failed command marks the test as failed but doesn't end it; a caller that can't go on without
// the output has to assert on the result.
bool movie_ffmpeg(const std::string& arguments)
{
    std::string command = "ffmpeg -nostdin -v error -y " + arguments;
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << "ffmpeg failed (Debian's ffmpeg package is needed): " << command;
        return false;
    }
    return true;
}

// The player over a device-less Audio whose movie stream moves only when the test mixes.
struct MovieRig {
    // Members are destroyed in reverse order, so the folder, declared first, outlives the player
    // and the audio that use files in it.
    qt_test::TempDir dir;
    std::unique_ptr<Audio> audio = audio_test::quiet_free_audio();
    audio_test::LogCapture log;
    MoviePlayer player;

    // The reader has to run before a movie with sound is started, and the destructor closes the
    // movie before it stops the reader. The list gets its eleven empty slots here because no list
    // file is loaded; movie() fills single ones.
    MovieRig()
    {
        audio->stream_music = false;
        audio->music_files.assign(202, std::string());
        music_start_reader(*audio);
        player.list.assign(11, MovieEntry{});
    }
    ~MovieRig()
    {
        movie_close(player, *audio);
        music_stop_reader(*audio);
    }
    // A 25 fps test picture movie of the given length in slot, with that many seconds of
    // sound when sound > 0.
    std::string movie(int slot, double picture_seconds, double sound)
    {
        std::string mpg = (dir / ("m" + std::to_string(slot) + ".mpg")).string();
        // Up to two B-pictures in a row make the stream's coding order differ from its display
        // order, so the decoder has to reorder pictures for the frame checks to hold.
        movie_ffmpeg("-f lavfi -i testsrc=size=64x48:rate=25 -t " + std::to_string(picture_seconds) +
                     " -c:v mpeg1video -bf 2 -g 12 -f mpeg " + mpg);
        MovieEntry& e = player.list[std::size_t(slot)];
        e.file = mpg;
        // Without sound the audio fields are left as they are, so a slot that had sound before
        // would keep it.
        if (sound > 0.0) {
            std::string wav = (dir / ("m" + std::to_string(slot) + ".wav")).string();
            qt_test::write_file(wav, audio_test::tone_wav(int(sound * 48000), 48000, 2, 16));
            e.audio = wav;
            e.seconds = sound;
        }
        return mpg;
    }
    // One update's worth of sound played, then the player's update.
    void update(bool mix = true)
    {
        // Mixing comes first so that the player reads the position this update's sound has
        // reached. With false the sound stands still while the player is still updated.
        if (mix) {
            music_fill_streams(*audio);
            audio_test::mix(*audio, 800);
        }
        movie_advance(player, *audio, movie_dt);
    }
};

// After u updates the clock is u / 60 s. At u = 30 that is 0.5 s, times 25 is 12.5, so frame 12 is
// shown and 13 have been decoded, frame 0 included.
TEST(MoviePlayer, WithoutSoundFramesFollowTheUpdateClock)
{
    MovieRig rig;
    rig.movie(1, 1.0, 0.0);
    movie_play(rig.player, *rig.audio, 1);
    ASSERT_FALSE(rig.player.failed);
    EXPECT_FALSE(rig.player.audio_playing);
    // Time 0's picture is there at once.
    EXPECT_EQ(rig.player.stream.frames_decoded, 1);
    EXPECT_EQ(rig.player.image_width, movie_w);
    EXPECT_EQ(rig.player.image_height, movie_h);
    EXPECT_EQ(rig.player.generation, 1u);
    MovieFrameInfo info = movie_stream_frame_info(rig.player.stream);
    EXPECT_EQ(info.width, 64u);
    EXPECT_EQ(info.height, 48u);
    EXPECT_EQ(info.luma_stride, 64u);
    EXPECT_EQ(info.chroma_stride, 32u);
    EXPECT_NE(info.y, nullptr);
    // The gap between the luma plane and Cb holds 32 * 24 bytes, exactly one chroma plane, so Cb
    // is not the plane directly after luma.
    EXPECT_EQ(info.cb, info.y + 64 * 48 + 32 * 24);
    for (int u = 1; u <= 30; ++u) {
        rig.update(false);
        int target = int(std::floor(rig.player.clock * 25.0));
        EXPECT_EQ(rig.player.stream.frames_decoded, target + 1) << u;
        EXPECT_EQ(rig.player.shown_frame, target) << u;
    }
    EXPECT_NEAR(rig.player.clock, 0.5, 1e-9);
    // Every fourth byte is alpha, and each has to be opaque.
    for (std::size_t i = 3; i < rig.player.pixels.size(); i += 4) {
        ASSERT_EQ(rig.player.pixels[i], 255);
    }
    // A jump decodes every frame on the way and converts once.
    std::uint64_t generation = rig.player.generation;
    int before = rig.player.stream.frames_decoded;
    // The clock goes from 0.5 to 0.8 s, and 0.8 * 25 is 20. Rounding in the sum can leave it just
    // below, giving frame 19, so the target is taken from the player's own clock and the increase
    // is only required to be at least 7 from 13.
    movie_advance(rig.player, *rig.audio, 0.3);
    EXPECT_EQ(rig.player.stream.frames_decoded, int(std::floor(rig.player.clock * 25.0)) + 1);
    EXPECT_GE(rig.player.stream.frames_decoded, before + 7);
    EXPECT_EQ(rig.player.generation, generation + 1);
    EXPECT_FALSE(movie_finished(rig.player));
    // The bound ends the loop even if the movie never finishes; the check after it then fails.
    for (int u = 0; u < 40 && !movie_finished(rig.player); ++u) {
        rig.update(false);
    }
    EXPECT_TRUE(movie_finished(rig.player));
    EXPECT_EQ(rig.player.stream.frames_decoded, 25);
}

TEST(MoviePlayer, PicturesMatchFfmpegsRgba)
{
    MovieRig rig;
    std::string mpg = rig.movie(1, 1.0, 0.0);
    std::string rgba = (rig.dir / "x.rgba").string();
    ASSERT_TRUE(movie_ffmpeg("-i " + mpg + " -f rawvideo -pix_fmt rgba " + rgba));
    std::string frames = qt_test::read_file(rgba);
    const std::size_t frame_bytes = movie_w * movie_h * 4;
    movie_play(rig.player, *rig.audio, 1);
    for (int shown : {0, 7, 19}) {
        // At 25 frames to 60 updates a second the picture moves on by at most one per update, so
        // the loop stops exactly on the wanted frame.
        while (rig.player.shown_frame < shown) {
            rig.update(false);
        }
        ASSERT_EQ(rig.player.shown_frame, shown);
        double sum = 0.0;
        for (std::size_t i = 0; i < frame_bytes; ++i) {
            // The file's bytes are plain chars, which may be signed; without the cast a value of
            // 200 could read as -56.
            double d = double(rig.player.pixels[i]) - double(std::uint8_t(frames[shown * frame_bytes + i]));
            sum += d * d;
        }
        // Equal pictures would divide by zero, so 99 stands in for them. The limit of 35 dB allows
        // a mean squared difference of about 20.6, or roughly 4.5 levels of 255.
        double psnr = sum == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / (sum / frame_bytes));
        EXPECT_GE(psnr, 35.0) << shown;
    }
}

// While the sound is followed, the clock has to equal its position exactly. After the release the
// remaining half second of pictures runs on the update step, so a short sound doesn't freeze the
// movie.
TEST(MoviePlayer, ClockFollowsTheSoundUntilItsEnd)
{
    MovieRig rig;
    rig.movie(1, 1.0, 0.5); // sound shorter than the pictures
    movie_play(rig.player, *rig.audio, 1);
    ASSERT_TRUE(rig.player.audio_playing);
    int u = 0;
    while (!rig.player.audio_released && u < 100) {
        rig.update();
        ++u;
        if (!rig.player.audio_released) {
            EXPECT_DOUBLE_EQ(rig.player.clock, movie_audio_position(*rig.audio)) << u;
        }
    }
    ASSERT_TRUE(rig.player.audio_released);
    // Released 0.02 s before the sound's end, from there on the update step.
    EXPECT_GE(rig.player.clock, 0.48);
    EXPECT_LT(rig.player.clock, 0.5 + movie_dt);
    double released_at = rig.player.clock;
    rig.update();
    EXPECT_DOUBLE_EQ(rig.player.clock, released_at + movie_dt);
    for (int i = 0; i < 60 && !movie_finished(rig.player); ++i) {
        rig.update();
    }
    EXPECT_TRUE(movie_finished(rig.player));
}

// The sixtieth update without progress releases the clock but adds nothing to it; the sixty-first
// adds the first step, so the clock then reads exactly one movie_dt.
TEST(MoviePlayer, StalledOrZeroLengthSoundReleasesTheClock)
{
    MovieRig rig;
    rig.movie(1, 1.0, 0.5);
    movie_play(rig.player, *rig.audio, 1);
    // Nothing mixed: the picture waits a second for the sound, then runs alone.
    for (int u = 0; u < 59; ++u) {
        rig.update(false);
        EXPECT_EQ(rig.player.clock, 0.0);
    }
    EXPECT_FALSE(rig.player.audio_released);
    rig.update(false);
    EXPECT_TRUE(rig.player.audio_released);
    rig.update(false);
    EXPECT_DOUBLE_EQ(rig.player.clock, movie_dt);

    // The sound file is still there, so it is started as usual, but with a length of 0 its end is
    // already reached at position 0 and the first update lets go of it.
    rig.player.list[1].seconds = 0.0;
    movie_play(rig.player, *rig.audio, 1);
    EXPECT_TRUE(rig.player.audio_playing);
    rig.update();
    EXPECT_TRUE(rig.player.audio_released);
}

TEST(MoviePlayer, FrameRateCodeZeroIsPacedAt2997)
{
    MovieRig rig;
    std::string mpg = rig.movie(1, 1.0, 0.0);
    std::string bytes = qt_test::read_file(mpg);
    // The sequence header's rate nibble sits in the low half of its eighth byte.
    std::size_t at = bytes.find(std::string("\0\0\1\xB3", 4));
    ASSERT_NE(at, std::string::npos);
    // Only the low half is cleared; the high half of the byte belongs to the aspect ratio and has
    // to survive.
    bytes[at + 7] = char(std::uint8_t(bytes[at + 7]) & 0xF0);
    qt_test::write_file(mpg, bytes);
    movie_play(rig.player, *rig.audio, 1);
    EXPECT_EQ(rig.player.stream.frame_rate, 0.0);
    for (int u = 0; u < 20; ++u) {
        rig.update(false);
    }
    // 20 / 60 * 29.97 is 9.99, so frame 9 is due and 10 are decoded. At the file's former 25 fps
    // it would be frame 8 and 9 decoded.
    EXPECT_EQ(rig.player.stream.frames_decoded, int(std::floor(20 * movie_dt * 29.97)) + 1);
}

TEST(MoviePlayer, UnplayableMoviesFailWithTheirMessage)
{
    MovieRig rig;
    qt_test::write_file(rig.dir / "junk.mpg", std::string(4000, 'x'));
    rig.player.list[2].file = (rig.dir / "junk.mpg").string();
    rig.player.list[3].file = (rig.dir / "none.mpg").string();
    // In order: below the list, past its end, an empty slot, a file that is no movie, and a file
    // that doesn't exist. Each gives one message and counts as finished, so a caller waiting for
    // the end isn't held up.
    for (int index : {-1, 11, 0, 2, 3}) {
        movie_play(rig.player, *rig.audio, index);
        EXPECT_TRUE(rig.player.failed);
        EXPECT_TRUE(movie_finished(rig.player));
        EXPECT_EQ(rig.log.take(),
                  std::vector<std::string>{"movie: can't play movie " + std::to_string(index)});
    }
    // A row with an empty file name: the data folder and "/" alone, never opened.
    rig.player.list[4].file = rig.dir.path().string() + "/";
    movie_play(rig.player, *rig.audio, 4);
    EXPECT_TRUE(rig.player.failed);
    EXPECT_TRUE(movie_finished(rig.player));
    EXPECT_EQ(rig.log.take(), std::vector<std::string>{"movie: can't play movie 4: its file name is empty"});
    // Closing clears the finished state along with the index, so finished has to be asked before
    // the movie is closed.
    movie_close(rig.player, *rig.audio);
    EXPECT_FALSE(movie_finished(rig.player));
    EXPECT_EQ(rig.player.index, -1);
}

// A second start reads as 0 until the mixer has applied it, not as the last sound's end.
TEST(MoviePlayer, ANewSoundStartsFromZeroNotTheLastPosition)
{
    MovieRig rig;
    rig.movie(1, 0.6, 0.5);
    rig.movie(2, 1.0, 1.0);
    movie_play(rig.player, *rig.audio, 1);
    // Forty updates are 0.67 s, more than the first sound's 0.5 s, so its last position is left
    // standing near its end.
    for (int u = 0; u < 40; ++u) {
        rig.update();
    }
    EXPECT_GT(movie_audio_position(*rig.audio), 0.4);
    // Were the old position still read, a value above 0.4 would send the new movie straight to
    // frame 10 or later.
    movie_play(rig.player, *rig.audio, 2);
    EXPECT_EQ(movie_audio_position(*rig.audio), 0.0);
    rig.update(false);
    EXPECT_EQ(rig.player.clock, 0.0);
    EXPECT_FALSE(rig.player.audio_released);
    // The first mix applies the start, the second plays the first update's sound.
    rig.update();
    EXPECT_EQ(rig.player.clock, 0.0);
    rig.update();
    EXPECT_NEAR(rig.player.clock, movie_dt, 1e-9);
}

// The events, driven update by update.
struct EventRig : MovieRig {
    MovieRequest request;
    std::vector<Subtitle> subtitles;
    MovieEventResult run(MovieInput input = {})
    {
        // Same order as in update(): the sound is mixed before the event looks at the player. The
        // request keeps its state between runs, so it has to be initialised before the first one.
        music_fill_streams(*audio);
        audio_test::mix(*audio, 800);
        return movie_run_event(request, player, *audio, input, subtitles, movie_dt);
    }
};

// The starting run shows nothing yet. Then 61 runs pass over accept, the first input flag, and the
// next one honours it. The movie lasts 3 s, so the end after about one second can only come from
// accept.
TEST(MovieEvent, LogoIgnoresAcceptForItsFirst61Updates)
{
    EventRig rig;
    rig.movie(8, 3.0, 0.0);
    movie_request_init(rig.request, 0);
    MovieEventResult r = rig.run();
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.show);
    for (int u = 0; u < 61; ++u) {
        r = rig.run({true, true, false});
        EXPECT_TRUE(r.show);
        EXPECT_FALSE(r.done) << u;
    }
    r = rig.run({true, false, false});
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.fade_out_duration, 0.0f);
    EXPECT_EQ(r.fade_colour, 0u);
    // Done stays done.
    r = rig.run();
    EXPECT_TRUE(r.done);
    movie_stop(rig.request, rig.player, *rig.audio);
    EXPECT_FALSE(rig.player.busy);
}

// The player is claimed here without any request. Types 0, 1, 2 and 4 then give up without
// starting, and stopping them has to leave the claim in place; types 3, 5 and 6 start regardless.
TEST(MovieEvent, BusyPlayerEndsTheFirstKindsAtOnce)
{
    EventRig rig;
    rig.movie(0, 0.5, 0.0);
    rig.movie(3, 0.5, 0.0);
    ASSERT_TRUE(movie_try_begin(rig.player));
    for (std::uint32_t type : {0u, 1u, 2u, 4u}) {
        movie_request_init(rig.request, type);
        MovieEventResult r = rig.run();
        EXPECT_TRUE(r.done) << type;
        EXPECT_FALSE(r.started) << type;
        movie_stop(rig.request, rig.player, *rig.audio);
        EXPECT_TRUE(rig.player.busy) << "only a request that started a movie closes it";
    }
    for (std::uint32_t type : {3u, 5u, 6u}) {
        movie_request_init(rig.request, type);
        MovieEventResult r = rig.run();
        EXPECT_FALSE(r.done) << type;
        EXPECT_TRUE(r.started) << type;
    }
}

TEST(MovieEvent, AttractTakesTurns)
{
    EventRig rig;
    rig.movie(0, 0.3, 0.0);
    rig.movie(1, 0.3, 0.0);
    // The request is initialised anew each round, so whose turn it is has to be remembered outside
    // it.
    for (int expected : {0, 1, 0}) {
        movie_request_init(rig.request, 2);
        rig.run();
        EXPECT_EQ(rig.player.index, expected);
        MovieEventResult r;
        int u = 0;
        for (; u < 500 && !r.done; ++u) {
            r = rig.run();
        }
        EXPECT_TRUE(r.done);
        EXPECT_EQ(r.fade_out_duration, 0.0f);
        movie_stop(rig.request, rig.player, *rig.audio);
    }
}

TEST(MovieEvent, EndingShowsItsSubtitlesAndIsNotSkipped)
{
    EventRig rig;
    rig.movie(2, 5.0, 0.0);
    // Rows are worked through in order. The middle one ends before it starts, so it is never
    // shown, but it must not block the row after it.
    rig.subtitles = {{30, 90, "one"}, {50, 40, "backwards"}, {100, 110, "two"}};
    movie_request_init(rig.request, 4);
    rig.run();
    std::vector<int> shown; // subtitle by update since the start
    // 240 updates are 4 s of a 5 s movie, so a done in here could only come from the accept that
    // is held down throughout.
    for (int u = 0; u < 240; ++u) {
        MovieEventResult r = rig.run({true, true, false});
        ASSERT_FALSE(r.done) << u;
        // The value is a row index, with -1 for no subtitle. Row 0, from tick 30 to 89, is thus
        // expected in updates 60 to 179.
        shown.push_back(r.subtitle);
    }
    // Tick = update / 2: row 0 from tick 30 to 89, row 1 passed at tick 90, the next
    // update passes nothing more, row 2 from tick 100 to 109.
    for (int u = 0; u < 240; ++u) {
        int tick = u / 2;
        int expected = -1;
        if (tick >= 30 && tick < 90) {
            expected = 0;
        } else if (tick >= 100 && tick < 110) {
            expected = 2;
        }
        EXPECT_EQ(shown[std::size_t(u)], expected) << u;
    }
}

TEST(MovieEvent, CreditsLoopMovie9UntilTheirCountdownEnds)
{
    EventRig rig;
    rig.movie(3, 0.2, 0.0);
    rig.movie(5, 0.3, 0.25);
    rig.movie(9, 0.4, 0.35);
    movie_request_init(rig.request, 5);
    rig.run();
    int restarts = 0;
    int fade_ins = 0;
    int last_index = -1;
    MovieEventResult r;
    int u = 0;
    for (; u < 3000 && !r.done; ++u) {
        MovieInput input;
        // The test stands in for the screen fade: step 4 waits for black, so black is reported
        // just then.
        input.screen_black = rig.request.step == 4;
        // Read before the run because the run itself moves the step on; a run entered at step 5 is
        // one that starts movie 9.
        int step_before = rig.request.step;
        r = rig.run(input);
        if (step_before == 5) {
            ++restarts;
            // Each start of movie 9 plays it from its beginning.
            EXPECT_EQ(rig.player.index, 9);
            // Movie 9 has sound, so this also catches a restart that reads the end position of its
            // own previous round.
            EXPECT_LT(rig.player.clock, 0.05);
        }
        if (r.fade_in_duration == 30.0f) {
            ++fade_ins;
        }
        if (rig.player.index == 5 && last_index != 5) {
            EXPECT_EQ(rig.player.clock, 0.0);
        }
        last_index = rig.player.index;
    }
    EXPECT_TRUE(r.done);
    // Running out gives exit 1 here, while accept in the same event gives 0.
    EXPECT_EQ(r.exit, 1);
    // Movie 9 lasts 0.4 s, or 24 updates, so the countdown has room for dozens of starts, each
    // with its own fade-in.
    EXPECT_GT(restarts, 30);
    EXPECT_EQ(fade_ins, restarts);
}

TEST(MovieEvent, CreditsAcceptFromThe121stUpdateOfTheLoop)
{
    EventRig rig;
    rig.movie(3, 0.2, 0.0);
    rig.movie(5, 0.2, 0.0);
    rig.movie(9, 0.4, 0.0);
    movie_request_init(rig.request, 5);
    rig.run();
    while (rig.request.step != 5) {
        MovieInput input;
        input.screen_black = rig.request.step == 4;
        rig.run(input);
    }
    // Accept is held from the first update of the loop, so the number of updates until done is the
    // length of the wait.
    int phase_update = 0;
    MovieEventResult r;
    while (!r.done && phase_update < 200) {
        ++phase_update;
        r = rig.run({true, false, false});
    }
    EXPECT_EQ(r.exit, 0);
    // 121 updates taken off a countdown of 1800 leave 1679.
    EXPECT_EQ(rig.request.countdown, 1679);
    EXPECT_EQ(r.fade_out_duration, 0.0f);
}

// Movie 7 has no file, and a failed movie counts as finished at once, yet the event still goes
// through its waits: 62 updates, the same as the earliest accept in the logo event. The message
// comes once, at the start.
TEST(MovieEvent, UnplayableMovieFinishesAfterItsWaits)
{
    EventRig rig;
    movie_request_init(rig.request, 1);
    MovieEventResult r = rig.run();
    EXPECT_EQ(rig.log.take(), std::vector<std::string>{"movie: can't play movie 7"});
    int updates = 0;
    while (!r.done && updates < 100) {
        r = rig.run();
        ++updates;
    }
    EXPECT_EQ(updates, 62);
    EXPECT_EQ(r.exit, 0);
}

TEST(MovieEvent, OpeningFadesToWhiteAtItsCountAndAcceptSkipsTheFirstMovie)
{
    EventRig rig;
    rig.movie(0, 3.0, 0.0);
    rig.movie(6, 37.0, 0.0);
    movie_request_init(rig.request, 3);
    MovieEventResult r = rig.run();
    EXPECT_TRUE(r.started);
    EXPECT_EQ(rig.player.index, 0);
    // Accept is passed over for the first 61 updates, then skips movie 0.
    for (int u = 0; u < 61; ++u) {
        r = rig.run({true, false, false});
        // The 61st update only moves on to step 2; accept is looked at in the one after it, which
        // goes to step 3.
        EXPECT_EQ(rig.request.step, u < 60 ? 1 : 2) << u;
    }
    r = rig.run({true, false, false});
    EXPECT_EQ(rig.request.step, 3);
    r = rig.run();
    EXPECT_FALSE(r.show);
    EXPECT_EQ(rig.player.index, 6);
    int white_at = -1;
    // The bound of 2200 updates stays below the 2220 of a 37 s movie, so the done after the loop
    // comes from accept and not from the movie's end.
    for (int u = 1; u <= 2200 && !r.done; ++u) {
        r = rig.run();
        // A negative duration means no fade is asked for. The request may appear in one update
        // only, which the check on white_at makes sure of.
        if (r.fade_out_duration >= 0.0f) {
            EXPECT_EQ(white_at, -1);
            white_at = u;
            EXPECT_EQ(r.fade_out_duration, 97.0f);
            EXPECT_EQ(r.fade_colour, 0xFFFFFFu);
        }
    }
    // Update 2127 is 35.45 s into the movie, so a count sets off the fade, not the end of the
    // pictures.
    EXPECT_EQ(white_at, 2127);
    r = rig.run({true, false, false});
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.exit, 0);
}

TEST(MovieEvent, SecretMoviesTakeAcceptOnlyAfterTheirWait)
{
    EventRig rig;
    rig.movie(4, 0.3, 0.0);
    rig.movie(10, 5.0, 0.0);
    movie_request_init(rig.request, 6);
    rig.run();
    while (rig.request.step != 3) {
        rig.run({true, false, false});
    }
    EXPECT_EQ(rig.player.index, 10);
    MovieEventResult r;
    int u = 0;
    // Movie 10 runs for 300 updates, so done at 120 is due to accept. It falls in the 120th update
    // itself, not in the one after, unlike the credits with their 121.
    while (!r.done && u < 300) {
        r = rig.run({true, false, false});
        ++u;
    }
    // Counted down from 120 to 0, then accept is honoured.
    EXPECT_EQ(u, 120);
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.fade_out_duration, 0.0f);
}

} // namespace
