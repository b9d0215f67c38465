// A capture run's sound: mixed update by update on the game thread and handed to SDL's disk
// driver in that order, so the file follows the updates and not the clock.

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_init.h>
#include <SDL3/SDL_timer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>

#include "audio/audio.h"
#include "audio/audio_paced_mix.h"
#include "audio/audio_ring.h"
#include "audio/music_streams.h"
#include "audio/wav_file.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

namespace {

constexpr int kPacedFrames = 800; // one update's share
constexpr int kPacedUpdates = 30;
constexpr int kPacedStartUpdate = 12;
constexpr int kPacedStopUpdate = 20;

// One paced run through the disk driver: a tone starts in one update and stops in another;
// between some updates the game thread dawdles for slow_ms, and before the first it takes
// start_ms to get going. The file's frames.
std::vector<float> paced_run(const std::string& out_path, int slow_ms, int start_ms = 0)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "disk", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, out_path.c_str(), SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_TIMESCALE, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_FORMAT, "F32", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_CHANNELS, "2", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_FREQUENCY, "48000", SDL_HINT_OVERRIDE);
    AudioStartOptions options;
    options.stream_music = false;
    options.paced = true;
    std::unique_ptr<Audio> audio = audio_start(".", options);
    if (audio == nullptr || audio->stream == nullptr) {
        ADD_FAILURE() << "no disk output";
        return {};
    }
    std::vector<SoundCue> cues;
    cues.push_back(audio_test::make_cue(audio_test::sine_tone(4800, 500.0, 16000.0), 1, false, 1));
    audio_test::post_bank(*audio, std::move(cues));
    if (start_ms > 0) {
        // A start many times longer than the callback's patience.
        {
            std::lock_guard<std::mutex> lock(audio->paced.mutex);
            audio->paced.longest_wait = std::chrono::milliseconds(start_ms / 10);
        }
        SDL_Delay(Uint32(start_ms));
    }
    for (int update = 0; update < kPacedUpdates; ++update) {
        if (update == kPacedStartUpdate)
            audio_post_command(*audio, audio_test::command(kStartVoice, 0, 0, 0, 1));
        if (update == kPacedStopUpdate)
            audio_post_command(*audio, audio_test::command(kStopVoice, 0, 0, 0));
        audio_paced_update(*audio);
        if (slow_ms > 0 && update % 3 == 0)
            SDL_Delay(Uint32(slow_ms));
        audio_update(*audio);
    }
    audio_stop(std::move(audio));
    return audio_test::read_floats(out_path);
}

// The paced updates of paced_run's tone on a mixer without a device, handed over by the test
// itself as the device would take them: at once after each update, or only after the device
// took nothing for stall_ms while the game ran on. What the device was given.
std::vector<float> paced_handed_over(int stall_ms)
{
    std::unique_ptr<Audio> audio = audio_test::quiet_free_audio();
    audio_paced_begin(*audio);
    const SDL_AudioSpec spec{SDL_AUDIO_F32, 2, 48000};
    SDL_AudioStream* out = SDL_CreateAudioStream(&spec, &spec);
    if (out == nullptr) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    audio->stream = out;
    std::vector<SoundCue> cues;
    cues.push_back(audio_test::make_cue(audio_test::sine_tone(4800, 500.0, 16000.0), 1, false, 1));
    audio_test::post_bank(*audio, std::move(cues));
    // More updates than the two seconds the ring holds.
    constexpr int kUpdates = 150;
    const auto update = [&audio](int n) {
        if (n == kPacedStartUpdate)
            audio_post_command(*audio, audio_test::command(kStartVoice, 0, 0, 0, 1));
        if (n == kPacedStopUpdate)
            audio_post_command(*audio, audio_test::command(kStopVoice, 0, 0, 0));
        audio_paced_update(*audio);
    };
    // The device asks for an update's bytes at a time, so its last ask ends with the run.
    constexpr int kAsk = PacedMix::kUpdateFrames * 8;
    if (stall_ms == 0) {
        for (int n = 0; n < kUpdates; ++n) {
            update(n);
            audio_paced_hand_over(*audio, out, kAsk);
        }
    } else {
        std::atomic<bool> done{false};
        std::thread game([&] {
            for (int n = 0; n < kUpdates; ++n)
                update(n);
            done = true;
        });
        SDL_Delay(Uint32(stall_ms));
        for (;;) {
            const bool finished = done.load();
            bool pending = false;
            {
                std::lock_guard<std::mutex> lock(audio->paced.mutex);
                pending = audio->paced.read < audio->paced.written;
            }
            if (pending)
                audio_paced_hand_over(*audio, out, kAsk);
            else if (finished)
                break;
            else
                SDL_Delay(1);
        }
        game.join();
    }
    std::vector<float> given(std::size_t(2 * SDL_GetAudioStreamAvailable(out) / 8));
    SDL_GetAudioStreamData(out, given.data(), int(given.size() * sizeof(float)));
    audio->stream = nullptr;
    SDL_DestroyAudioStream(out);
    return given;
}

float paced_peak(const std::vector<float>& samples, int first_frame, int frames)
{
    float peak = 0.0f;
    for (int i = 2 * first_frame; i < 2 * (first_frame + frames); ++i)
        peak = std::max(peak, std::fabs(samples[std::size_t(i)]));
    return peak;
}

// SDL's device thread may write one or two device buffers of silence (1,024 frames each)
// before the paced stream is bound, which the program can't keep it from. Such a lead-in puts
// the tone's first heard frame on its due update; the pacing can only move a sound by whole
// updates of 800 frames, so no late sound passes for one. The frames from the game's first on.
std::vector<float> from_the_games_first_frame(const std::vector<float>& samples)
{
    constexpr std::size_t kDeviceBuffer = 1024;
    const std::size_t due = std::size_t(kPacedStartUpdate * kPacedFrames);
    std::size_t first = 0;
    while (2 * first + 1 < samples.size() && samples[2 * first] == 0.0f && samples[2 * first + 1] == 0.0f)
        ++first;
    for (std::size_t buffers = 1; buffers <= 2; ++buffers) {
        const std::size_t lead = buffers * kDeviceBuffer;
        if (first >= due + lead && first <= due + lead + 1)
            return std::vector<float>(samples.begin() + std::ptrdiff_t(2 * lead), samples.end());
    }
    return samples;
}

} // namespace

TEST(PacedMix, TheFileFollowsTheUpdatesHoweverFastTheGameRuns)
{
    qt_test::TempDir dir;
    const std::vector<float> quick = from_the_games_first_frame(paced_run((dir / "quick.raw").string(), 0));
    const std::vector<float> slow = from_the_games_first_frame(paced_run((dir / "slow.raw").string(), 30));
    const std::size_t fight = std::size_t(2 * kPacedUpdates * kPacedFrames);
    ASSERT_GE(quick.size(), fight);
    ASSERT_GE(slow.size(), fight);
    for (std::size_t i = 0; i < fight; ++i)
        ASSERT_EQ(quick[i], slow[i]) << "frame " << i / 2;

    // Silent up to the update that starts the tone, heard from its first frame on; after the
    // stop only the short release tail (192 frames and a little rounding), then silence again.
    EXPECT_EQ(paced_peak(quick, 0, kPacedStartUpdate * kPacedFrames), 0.0f);
    EXPECT_NE(quick[std::size_t(2 * kPacedStartUpdate * kPacedFrames + 2)], 0.0f);
    EXPECT_GT(paced_peak(quick, kPacedStartUpdate * kPacedFrames, kPacedFrames), 0.1f);
    EXPECT_GT(paced_peak(quick, kPacedStopUpdate * kPacedFrames - kPacedFrames, kPacedFrames), 0.1f);
    EXPECT_EQ(paced_peak(quick, kPacedStopUpdate * kPacedFrames + 256,
                         (kPacedUpdates - kPacedStopUpdate - 1) * kPacedFrames),
              0.0f);
}

// The device waits for the first update however long the start takes: a callback that gave
// up waiting would leave silence at the head of the file and shift every sound after it.
TEST(PacedMix, ASlowStartLeavesNoGapBeforeTheFirstUpdate)
{
    qt_test::TempDir dir;
    const std::vector<float> quick = paced_run((dir / "quick.raw").string(), 0);
    const std::vector<float> late = paced_run((dir / "late.raw").string(), 0, 400);
    const std::size_t fight = std::size_t(2 * kPacedUpdates * kPacedFrames);
    ASSERT_GE(quick.size(), fight);
    ASSERT_GE(late.size(), fight);
    for (std::size_t i = 0; i < fight; ++i)
        ASSERT_EQ(quick[i], late[i]) << "frame " << i / 2;
}

// A device held up for longer than the ring's two seconds (a disk write stalled on a busy
// machine) holds the game up with it: the file loses no frame and shifts no sound.
TEST(PacedMix, ADeviceHeldUpPastTheRingLosesNoFrames)
{
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    const std::vector<float> prompt = paced_handed_over(0);
    const std::vector<float> held = paced_handed_over(2500);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ASSERT_EQ(prompt.size(), std::size_t(2 * 150 * kPacedFrames));
    ASSERT_EQ(held.size(), prompt.size());
    EXPECT_GT(paced_peak(prompt, kPacedStartUpdate * kPacedFrames, kPacedFrames), 0.1f);
    for (std::size_t i = 0; i < prompt.size(); ++i)
        ASSERT_EQ(prompt[i], held[i]) << "frame " << i / 2;
}

// Music in a capture run comes from the updates too: with no reader thread at all, a looped
// track started in one update is heard in every update after the next, without a gap.
TEST(PacedMix, MusicIsReadAheadByTheUpdatesThemselves)
{
    qt_test::TempDir dir;
    std::string pcm;
    for (int i = 0; i < 22050; ++i) {
        const auto v = std::uint16_t(
            std::int16_t(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * 220.0 * i / 22050.0))));
        pcm += char(v & 0xFF);
        pcm += char(v >> 8);
    }
    qt_test::write_file(dir / "audio/music/1.wav", wav_file_bytes(pcm, 1, 22050, 16));
    qt_test::write_file(dir / "audio/music.sexp", "(track (index 1) (file \"audio/music/1.wav\"))\n");
    const std::string out_path = (dir / "music.raw").string();
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "disk", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, out_path.c_str(), SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_TIMESCALE, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_FORMAT, "F32", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_CHANNELS, "2", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_FREQUENCY, "48000", SDL_HINT_OVERRIDE);
    AudioStartOptions options;
    options.stream_music = false;
    options.paced = true;
    std::unique_ptr<Audio> audio = audio_start(dir.path().string(), options);
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->stream, nullptr) << "no disk output";
    for (int update = 0; update < kPacedUpdates; ++update) {
        if (update == kPacedStartUpdate)
            music_play(*audio, 1, true, 1.0f, 0.0f);
        audio_paced_update(*audio);
        audio_update(*audio);
    }
    audio_stop(std::move(audio));
    const std::vector<float> samples = audio_test::read_floats(out_path);
    ASSERT_GE(samples.size(), std::size_t(2 * kPacedUpdates * kPacedFrames));
    EXPECT_EQ(paced_peak(samples, 0, kPacedStartUpdate * kPacedFrames), 0.0f);
    for (int update = kPacedStartUpdate + 1; update < kPacedUpdates; ++update)
        EXPECT_GT(paced_peak(samples, update * kPacedFrames, kPacedFrames), 0.1f) << "update " << update;
}

TEST(PacedMix, OffOutsideCaptureRunsAndAnUpdateThenMixesNothing)
{
    auto audio = std::make_unique<Audio>(); // the command ring is too big for the stack
    const std::uint64_t read = audio->ring_read.load();
    audio_post_command(*audio, audio_test::command(kStopAll));
    audio_paced_update(*audio);
    EXPECT_EQ(audio->ring_read.load(), read); // nothing applied the command
    EXPECT_EQ(audio->paced.written, 0u);
}
