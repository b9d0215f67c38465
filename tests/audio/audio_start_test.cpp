/*
 * Starts the engine without opening a device, apart from one test that asks for a driver SDL can't
 * start, and checks the state and log lines that result. The fixture picks SDL's dummy driver
 * before each test, so no sound hardware is needed. An Audio made here is handed back through
 * audio_stop at the end of its test. Log lines are read through a LogCapture, which sees only what
 * is logged after its construction.
 */
#include "audio/audio.h"

#include <SDL3/SDL_hints.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_kit.h"

namespace {

class AudioStart : public ::testing::Test {
protected:
    // The override priority makes the hint win over an SDL driver named in the environment.
    void SetUp() override { SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "dummy", SDL_HINT_OVERRIDE); }
    // The environment belongs to the whole process, so the "yes" left by the last trace case would
    // otherwise reach later tests.
    void TearDown() override { unsetenv("GRAVELSTORM_SOUND_TRACE"); }
};

TEST_F(AudioStart, TheTraceVariable)
{
    struct Case {
        const char* value; // null: unset
        bool trace;
    };
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const Case& c : cases) {
        if (c.value == nullptr)
            unsetenv("GRAVELSTORM_SOUND_TRACE");
        else
            setenv("GRAVELSTORM_SOUND_TRACE", c.value, 1);
        std::unique_ptr<Audio> audio = audio_start("/nowhere", AudioStartOptions{false, false});
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->trace, c.trace) << (c.value != nullptr ? c.value : "unset");
        audio_stop(std::move(audio));
    }
}

TEST_F(AudioStart, StartsWithTheDefaultsAndTheFallbackCurve)
{
    std::unique_ptr<Audio> audio = audio_start("/data", AudioStartOptions{false, false});
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->data_dir, "/data");
    EXPECT_FALSE(audio->open_device);
    EXPECT_FALSE(audio->device_wanted);
    EXPECT_EQ(audio->stream, nullptr);
    EXPECT_EQ(audio->effects_step, 225);
    EXPECT_EQ(audio->step, -1);
    EXPECT_FALSE(audio->reverb.enabled);
    EXPECT_EQ(audio->music_files.size(), 202u);
    for (const MusicStream& s : audio->streams)
        EXPECT_EQ(s.ring.size(), 2u * 131072u);
    // Entry 64 is 2280 * log10(64 / 255) = -1368.8, rounded to -1369. Entry 1 would come to about
    // -5487 but is held at -4845, while entry 2 at -4801 lies just above that floor.
    const std::pair<int, int> entries[] = {{0, -9600},  {1, -4845},  {2, -4801}, {10, -3207}, {64, -1369},
                                           {128, -682}, {192, -281}, {254, -4},  {255, 0}};
    for (const auto& [i, mb] : entries)
        EXPECT_EQ(audio->volume_curve[std::size_t(i)], mb) << i;
    audio_stop(std::move(audio));
    audio_stop(nullptr);
}

TEST_F(AudioStart, AnAudioDriverThatCannotStartGivesNone)
{
    // Replaces the dummy driver chosen in SetUp; the first option is true here, so SDL audio
    // really has to start.
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
    audio_test::LogCapture log;
    EXPECT_EQ(audio_start("/data", AudioStartOptions{true, false}), nullptr);
    EXPECT_TRUE(log.has_line_starting("audio: SDL audio: "));
}

TEST_F(AudioStart, TraceLines)
{
    std::unique_ptr<Audio> audio = audio_start("/data", AudioStartOptions{false, false});
    ASSERT_NE(audio, nullptr);
    std::vector<SoundCue> cues;
    cues.push_back(audio_test::make_cue({1, 2}, 1, false, 1));
    cues.push_back(audio_test::make_cue({1, 2}, 1, true, 2));
    cues[1].name = "boom";
    // With the heights equal, the offsets 3 and 4 give the distance sqrt(9 + 16) = 5.0 expected in
    // the first line.
    cues[1].voices[1].place[0] = 3.0f;
    cues[1].voices[1].place[2] = 4.0f;
    audio_test::install_bank(*audio, 1, std::move(cues));
    audio->listener.position[1] = 0.0f;
    audio->step = 42;
    // Begun after audio_start, so the start's own lines don't count among the four.
    audio_test::LogCapture log;
    audio_trace_step(*audio, "start", 1, 1, 1, "(a note)");
    audio_trace_step(*audio, "stop", 1, 0, 0, nullptr);
    audio_trace_step(*audio, "refused", 5, 26, -1, "(no such bank or cue)");
    audio_trace_step(*audio, "refused", 1, 1, -1, nullptr);
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "sound step 42 start 1/0x1 boom voice 1/2 3d 5.0 units away (a note)");
    EXPECT_EQ(lines[1], "sound step 42 stop 1/0x0 ? voice 0/1");
    // Cues are printed in hexadecimal, 26 as 0x1A, and an unknown bank or cue shows as "?" with 0
    // voices.
    EXPECT_EQ(lines[2], "sound step 42 refused 5/0x1A ? voice -1/0 (no such bank or cue)");
    EXPECT_EQ(lines[3], "sound step 42 refused 1/0x1 boom voice -1/2");
    // Both tables hold plain pointers; the bank itself stays in owned_banks.
    audio->banks = {};
    audio->mix_banks = {};
    audio_stop(std::move(audio));
}

} // namespace
