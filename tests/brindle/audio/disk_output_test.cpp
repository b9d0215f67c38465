// Plays through SDL's disk audio driver, which writes the mixed output to a file, and
// checks the samples that came out.

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "brindle/audio/mixer_format.h"
#include "brindle/audio/ui_sounds.h"
#include "brindle/support/test_sounds.h"
#include "support/test_support.h"

namespace {

constexpr double kToneHz = 1000.0;
constexpr double kTonePeak = 0.5;
// Ten whole periods at the mixer rate, so a loop joins the sine up without a step.
constexpr std::size_t kToneFrames = 480;

class DiskOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        qt_test::use_audio_driver("disk");
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, output_path().c_str(), SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_FORMAT, "F32", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_CHANNELS, "2", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIO_FREQUENCY, "48000", SDL_HINT_OVERRIDE);
        tone_ = qt_test::sine_samples(kToneHz, kTonePeak, kMixerRate, kToneFrames);
        qt_test::write_file(dir_ / "tone.wav", qt_test::wav_bytes(tone_, kMixerRate));
    }

    std::string output_path() const { return (dir_ / "out.raw").string(); }

    // Plays the tone once with the loops and gains, lets it finish and returns the
    // stereo frames the device wrote.
    std::vector<float> play_and_record(std::int32_t loops, float master, float sfx, std::int32_t volume)
    {
        std::unique_ptr<UiAudio> audio;
        EXPECT_TRUE(ui_audio_init(audio));
        EXPECT_TRUE(load_ui_sound(audio.get(), "tone", (dir_ / "tone.wav").string()));
        play_ui_sound(audio.get(), master, sfx, "tone", loops, -1, volume);
        for (int wait = 0; wait < 300 && audio->mixer->track_playing(audio->tracks[0]); ++wait)
            SDL_Delay(10);
        EXPECT_FALSE(audio->mixer->track_playing(audio->tracks[0]));
        SDL_Delay(100); // let the silence after the tone reach the file
        ui_audio_shutdown(audio);
        const std::string bytes = qt_test::read_file(output_path());
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    // The frame where the tone starts: one before the first non-zero sample, since the
    // sine begins at 0.
    static std::size_t tone_start(const std::vector<float>& samples)
    {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (samples[i] != 0.0f)
                return i / kMixerChannels - 1;
        }
        return samples.size();
    }

    qt_test::TempDir dir_;
    std::vector<float> tone_;
};

TEST_F(DiskOutput, ASineComesOutAtItsFrequencyAndGain)
{
    // Volume 64 of 128 with the sound-effects gain at 0.5: a quarter of the level.
    const std::vector<float> out = play_and_record(0, 1.0f, 0.5f, 64);
    const std::size_t start = tone_start(out);
    ASSERT_LT((start + kToneFrames + 480) * kMixerChannels, out.size()) << "output too short: " << out.size();

    // Independent measures: the sign changes give the frequency, the peak the gain.
    int crossings = 0;
    float peak = 0.0f;
    for (std::size_t n = start; n < start + kToneFrames; ++n) {
        const float left = out[n * kMixerChannels];
        peak = std::max(peak, std::fabs(left));
        if (n > start && (out[(n - 1) * kMixerChannels] < 0.0f) != (left < 0.0f))
            ++crossings;
        EXPECT_EQ(out[n * kMixerChannels + 1], left) << "frame " << n - start;
    }
    const double seconds = static_cast<double>(kToneFrames) / kMixerRate;
    EXPECT_NEAR(crossings / (2.0 * seconds), kToneHz, 150.0);
    EXPECT_NEAR(peak, kTonePeak * 0.25, 0.002);
    for (std::size_t n = start + kToneFrames; n < start + kToneFrames + 480; ++n)
        EXPECT_EQ(out[n * kMixerChannels], 0.0f) << "frame " << n - start;
}

TEST_F(DiskOutput, LoopsJoinWithoutAClickAndEndAfterTheirCount)
{
    // loops 2: the tone three times, back to back, then silence.
    const std::vector<float> out = play_and_record(2, 1.0f, 1.0f, -1);
    const std::size_t start = tone_start(out);
    const std::size_t frames = 3 * kToneFrames;
    ASSERT_LT((start + frames + 480) * kMixerChannels, out.size()) << "output too short: " << out.size();
    // Sample-exact against the sine itself (as 16-bit WAV samples), across both joins.
    const double step_limit = 2.0 * std::numbers::pi * kToneHz / kMixerRate * kTonePeak * 1.01;
    for (std::size_t n = 0; n < frames; ++n) {
        const float expected = qt_test::wav_sample_value(static_cast<float>(
            kTonePeak * std::sin(2.0 * std::numbers::pi * kToneHz * static_cast<double>(n) / kMixerRate)));
        // Within one 16-bit step: the sine is computed here from n, not from the sound.
        ASSERT_NEAR(out[(start + n) * kMixerChannels], expected, 1.5 / 32768) << "frame " << n;
        if (n > 0) {
            ASSERT_LE(std::fabs(out[(start + n) * kMixerChannels] - out[(start + n - 1) * kMixerChannels]),
                      step_limit)
                << "a step at frame " << n;
        }
    }
    for (std::size_t n = start + frames; n < start + frames + 480; ++n)
        ASSERT_EQ(out[n * kMixerChannels], 0.0f) << "frame " << n - start;
}

} // namespace
