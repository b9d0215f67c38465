// The engine through SDL's disk driver, which writes what the device plays to a file.

#include <SDL3/SDL_hints.h>
#include <SDL3/SDL_timer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "audio/audio_ring.h"
#include "audio/sound_banks.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

namespace {

// Must run before audio_start. The format hints make the file plain interleaved stereo floats at
// 48 kHz, the layout read_floats and the checks below expect. The timescale of 0.25 shortens the
// driver's waits to a quarter, so a second of sound takes about 0.25 s to write.
void use_disk(const std::string& out_path)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "disk", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_OUTPUT_FILE, out_path.c_str(), SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DISK_TIMESCALE, "0.25", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_FORMAT, "F32", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_CHANNELS, "2", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_FREQUENCY, "48000", SDL_HINT_OVERRIDE);
}

} // namespace

// Follows a tone from a posted bank through the mixer to the device's output file, then measures
// peak and zero crossings over 0.2 s.
TEST(DiskOutput, AToneStartedThroughTheRingComesOutAtItsLevelAndFrequency)
{
    qt_test::TempDir dir;
    const std::string out_path = (dir / "out.raw").string();
    use_disk(out_path);

    audio_test::LogCapture log;
    std::unique_ptr<Audio> audio = audio_start(dir.path().string(), AudioStartOptions{true, false});
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->stream, nullptr);

    // 48 periods of 1 kHz, so the loop joins without a step.
    constexpr double kPeak = 0.5;
    std::vector<SoundCue> cues;
    // 2400 frames at 48 kHz are 50 whole periods of 48 frames, or 0.05 s, so the cue has to loop
    // to fill the 0.2 s measured.
    cues.push_back(audio_test::make_cue(audio_test::sine_tone(2400, 1000.0, kPeak * 32767.0), 1, false, 1));
    audio_test::post_bank(*audio, std::move(cues));
    // Posted after the bank, since the mixer needs the bank in slot 0 before it can start one of
    // its voices.
    audio_post_command(*audio, audio_test::command(kStartVoice, 0, 0, 0, 1));
    // About 300 ms of waiting gives roughly 1.2 s of output at the quarter timescale, well past
    // the 0.2 s needed.
    for (int i = 0; i < 60; ++i) {
        SDL_Delay(5);
        audio_update(*audio);
    }
    audio_post_command(*audio, audio_test::command(kStopVoice, 0, 0, 0));
    SDL_Delay(40);
    audio_update(*audio);
    EXPECT_GT(audio->asks.load(), 0u);
    audio_stop(std::move(audio));

    EXPECT_TRUE(log.has_line_starting("audio: start driver=disk default=\""));
    EXPECT_TRUE(log.has_line_starting("audio: open default as="));
    EXPECT_TRUE(log.has_line_starting("audio: asking on=\""));

    const std::vector<float> samples = audio_test::read_floats(out_path);
    std::size_t first = 0;
    // Skips the silence before the tone. Left and right are equal, so the first nonzero float is a
    // left sample and the steps of two below stay on the left channel.
    while (first < samples.size() && samples[first] == 0.0f)
        ++first;
    const std::size_t frames = 9600; // 0.2 s from the start of the tone
    ASSERT_LT(first + 2 * frames, samples.size()) << "output too short: " << samples.size();
    // The effects step 225 on the approximate curve, then the 2D level.
    const double bank_level = std::pow(10.0, std::lround(2280.0 * std::log10(225.0 / 255.0)) / 2000.0);
    const double expected = kPeak * bank_level * std::pow(10.0, -0.25);
    float peak = 0.0f;
    int crossings = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const float l = samples[first + 2 * f];
        ASSERT_EQ(l, samples[first + 2 * f + 1]) << f;
        peak = std::max(peak, std::fabs(l));
        // Counts a crossing when the sign differs from the left sample one frame earlier; zero
        // counts as positive.
        if (f > 0 && (l >= 0.0f) != (samples[first + 2 * f - 2] >= 0.0f))
            ++crossings;
    }
    EXPECT_NEAR(peak, expected, 0.002);
    EXPECT_NEAR(crossings, 400, 2); // two a period for 0.2 s of 1 kHz
}

// A bank row as the extraction writes it carries the WAV's own rate: a one-second 22,050 Hz
// tone lasts one second at its own pitch.
TEST(DiskOutput, ACuePlaysAtItsOwnRate)
{
    qt_test::TempDir dir;
    const std::string out_path = (dir / "out.raw").string();
    use_disk(out_path);
    constexpr int kRate = 22050;
    std::string data;
    // 441 Hz at 22,050 Hz is 50 samples a period, so the one-second file holds 441 whole periods.
    for (int i = 0; i < kRate; ++i) {
        const auto v = std::uint16_t(
            std::int16_t(std::lround(16000.0 * std::sin(2.0 * std::numbers::pi * 441.0 * i / kRate))));
        data += char(v & 0xFF);
        data += char(v >> 8);
    }
    qt_test::write_file(dir / "audio/se/sys/tone.wav", audio_test::wav_file(data, 1, kRate));
    qt_test::write_file(dir / "audio/se/sys.sexp",
                        "(se-bank (name \"sys\") (cue (index 0) (name \"tone\") (channels 1) (rate 22050)\n"
                        "  (file \"audio/se/sys/tone.wav\")))");

    std::unique_ptr<Audio> audio = audio_start(dir.path().string(), AudioStartOptions{true, false});
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(audio_load_bank_slot(*audio, 0, "sys", 1.0f));
    ASSERT_EQ(audio_play_cue(*audio, 0, 0, 0, nullptr), 0);
    // About 600 ms of waiting yields roughly 2.4 s of output, so the tone can end before the
    // device closes.
    for (int i = 0; i < 120; ++i) {
        SDL_Delay(5);
        audio_update(*audio);
    }
    audio_stop(std::move(audio));

    const std::vector<float> samples = audio_test::read_floats(out_path);
    std::size_t first = 0;
    // Steps by whole frames, so first and last stay on left samples while the silence at both ends
    // is trimmed.
    while (first < samples.size() && samples[first] == 0.0f)
        first += 2;
    std::size_t last = samples.size();
    while (last > first && samples[last - 2] == 0.0f)
        last -= 2;
    // If last still equals the size, no silence followed the tone and its length can't be judged.
    ASSERT_LT(last, samples.size()) << "the tone did not end in the capture";
    // Halved for the two channels, then divided by the output rate. A cue played at 48 kHz without
    // conversion would last only about 0.46 s.
    const double seconds = double(last - first) / 2.0 / 48000.0;
    EXPECT_NEAR(seconds, 1.0, 0.002);
    int crossings = 0;
    for (std::size_t i = first + 2; i < last; i += 2) {
        if ((samples[i] >= 0.0f) != (samples[i - 2] >= 0.0f))
            ++crossings;
    }
    // Two crossings make a period, so about 882 of them in one second give 441 Hz.
    EXPECT_NEAR(crossings / 2.0 / seconds, 441.0, 2.0);
}
