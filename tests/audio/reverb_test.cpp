/*
 * Checks the reverb mostly by feeding it impulses, noise or silence and measuring what comes out,
 * and once through the mixer to see that a reverb left off changes nothing. A Reverb goes through
 * reverb_init, then reverb_set_params, then reverb_process, which takes a mono send and gives
 * interleaved stereo. Its delay lines carry sound from one call to the next, so most tests start
 * with a fresh one, and the last test depends on what is left in them.
 */
#include "audio/reverb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_ring.h"
#include "audio_test_kit.h"

namespace {

constexpr int kRate = 48000;

// Levels are in hundredths of a decibel, where 0 is full level and -10000 turns that part off, so
// a test can hear the reflections or the late reverb alone. The delays keep their defaults, and
// the reflections test relies on that.
ReverbParams room(std::int32_t reflections, std::int32_t reverb, float decay = 1.0f, float ratio = 1.0f)
{
    ReverbParams p;
    p.room = 0;
    p.reflections = reflections;
    p.reverb = reverb;
    p.decay_time = decay;
    p.decay_hf_ratio = ratio;
    return p;
}

// The stereo response to one unit impulse.
std::vector<float> impulse_response(Reverb& r, int frames)
{
    std::vector<float> send(std::size_t(frames), 0.0f);
    send[0] = 1.0f;
    std::vector<float> out(std::size_t(2 * frames), 0.0f);
    reverb_process(r, send.data(), out.data(), frames);
    return out;
}

// RT60 from Schroeder's backward integration of the energy, fitted from -5 to -25 dB.
double schroeder_rt60(const std::vector<float>& stereo)
{
    const std::size_t frames = stereo.size() / 2;
    // The extra entry stays zero, so the last frame can add to the one after it without a special
    // case.
    std::vector<double> edc(frames + 1, 0.0);
    // The test comes before the decrement, so the unsigned index runs from frames - 1 down to 0
    // and the loop ends without using a wrapped value.
    for (std::size_t i = frames; i-- > 0;) {
        const double l = stereo[2 * i];
        const double r = stereo[2 * i + 1];
        edc[i] = edc[i + 1] + l * l + r * r;
    }
    // Finds the first frame at which the energy still to come has dropped this far below the
    // total, or -1 if it never does.
    auto time_at = [&](double db) {
        for (std::size_t i = 0; i < frames; ++i) {
            if (10.0 * std::log10(edc[i] / edc[0]) <= db)
                return double(i) / kRate;
        }
        return -1.0;
    };
    // The fall from -5 to -25 dB is 20 dB, a third of 60. If it takes 0.5 s, the RT60 is 1.5 s.
    return 3.0 * (time_at(-25.0) - time_at(-5.0));
}

} // namespace

TEST(Reverb, TheDefaultBlockLeavesItOffAndTheMixUntouched)
{
    Reverb r;
    reverb_init(r);
    EXPECT_FALSE(r.enabled);
    reverb_set_params(r, room(-10000, -10000));
    EXPECT_FALSE(r.enabled) << "a room with neither reflections nor reverb";
    ReverbParams below = room(0, 0);
    // The room level governs both parts, so at -10000 the reverb stays off even with reflections
    // and late reverb at full.
    below.room = -10000;
    reverb_set_params(r, below);
    EXPECT_FALSE(r.enabled);
    reverb_set_params(r, room(0, -10000));
    EXPECT_TRUE(r.enabled);

    std::vector<float> outs[2];
    // The runs differ only in the reverb command, sent with its default values in the second, and
    // the two mixes must match sample for sample.
    for (int run = 0; run < 2; ++run) {
        std::vector<SoundCue> cues;
        std::vector<std::int16_t> wave(2000);
        // The product modulo 20000 stays within 0 to 19999, so it fits 16 bits, and both runs get
        // the same wave.
        for (std::size_t i = 0; i < wave.size(); ++i)
            wave[i] = std::int16_t((i * 7919) % 20000);
        cues.push_back(audio_test::make_cue(wave, 1, true, 1));
        auto audio = audio_test::quiet_free_audio();
        audio_test::install_bank(*audio, 0, std::move(cues));
        if (run == 1)
            audio_post_command(*audio, audio_test::command(kSetReverb));
        AudioCommand start = audio_test::command(kStartVoice);
        start.a[2] = 5.0f;
        audio_post_command(*audio, start);
        outs[run] = audio_test::mix(*audio, 1024);
    }
    EXPECT_EQ(outs[0], outs[1]);
}

TEST(Reverb, EarlyReflectionsComeAtTheTapTimesPlusTheDelay)
{
    Reverb r;
    reverb_init(r);
    reverb_set_params(r, room(0, -10000));
    const std::vector<float> out = impulse_response(r, 2000);
    // The first four taps go to the left channel and the last four to the right, with the sign
    // alternating in each group.
    const float times[8] = {0.0f, 0.0043f, 0.0071f, 0.0113f, 0.0019f, 0.0057f, 0.0089f, 0.0131f};
    std::vector<float> expected(out.size(), 0.0f);
    for (int k = 0; k < 8; ++k) {
        // Adds the default delay of 0.02 s and truncates. Tap 1 gives 0.0243 * 48000 = 1166.4, so
        // -0.5 is expected at left frame 1166; tap 4 gives 0.5 at right frame 1051. The comparison
        // is exact, so rounding instead of truncating would fail it.
        const int frame = int((times[k] + 0.02f) * 48000.0f);
        expected[std::size_t(2 * frame + (k < 4 ? 0 : 1))] = (k % 2 == 0 ? 0.5f : -0.5f);
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], expected[i]) << "frame " << i / 2 << (i % 2 == 0 ? " left" : " right");
}

TEST(Reverb, TheDecayTimeIsTheTimeToFallSixtyDecibels)
{
    for (const float decay : {0.5f, 1.5f, 4.0f}) {
        Reverb r;
        reverb_init(r);
        reverb_set_params(r, room(-10000, 0, decay, 1.0f));
        for (const Reverb::Line& line : r.lines)
            EXPECT_EQ(line.lowpass, 1.0f) << "an HF ratio of 1 filters nothing";
        // Twice the decay time is a fall of about 120 dB, so cutting the response off there barely
        // changes the energy sums. A decay of 4 s needs 9 s of output.
        const std::vector<float> out = impulse_response(r, int((2.0f * decay + 1.0f) * kRate));
        const double rt60 = schroeder_rt60(out);
        EXPECT_NEAR(rt60, decay, 0.1 * decay) << decay;
    }
}

TEST(Reverb, SixtySecondsOfNoiseStayFiniteAndBounded)
{
    Reverb r;
    reverb_init(r);
    // A long decay with highs asked to outlast the lows is where a feedback gain of 1 or more
    // would make the sound grow without end.
    reverb_set_params(r, room(0, 0, 20.0f, 2.0f));
    constexpr int kBlock = 256;
    std::vector<float> send(kBlock);
    std::vector<float> out(2 * kBlock);
    std::uint32_t seed = 99;
    float peak = 0.0f;
    for (int block = 0; block < 60 * kRate / kBlock; ++block) {
        for (float& s : send) {
            // Unsigned arithmetic wraps, so this cheap generator gives the same noise on every
            // run. The upper 24 bits less 2^23, divided by 2^23, lie from -1 to just under 1.
            seed = seed * 1664525u + 1013904223u;
            s = float(std::int32_t(seed >> 8) - (1 << 23)) / float(1 << 23);
        }
        std::fill(out.begin(), out.end(), 0.0f);
        reverb_process(r, send.data(), out.data(), kBlock);
        for (float s : out) {
            ASSERT_TRUE(std::isfinite(s)) << block;
            peak = std::max(peak, std::fabs(s));
        }
    }
    // The limit is there to catch growth over the 11250 blocks, not to set a proper level.
    EXPECT_LT(peak, 100.0f);
}

TEST(Reverb, ParametersAreClamped)
{
    Reverb r;
    reverb_init(r);
    ReverbParams p = room(0, 0);
    // The values below are out of range on purpose. The checks show the limits: 0.3 s for the
    // reflections delay, a further 0.1 s for the reverb delay, 0.1 s for the decay time and a line
    // length factor of 0.4 for the density.
    p.reflections_delay = 1.0f;
    p.reverb_delay = 0.5f;
    p.density = 0.0f;
    p.decay_time = 0.0f;
    reverb_set_params(r, p);
    EXPECT_EQ(r.taps[0], int(0.3f * 48000.0f));
    EXPECT_EQ(r.late_tap, int((0.3f + 0.1f) * 48000.0f));
    EXPECT_EQ(r.lines[0].length, 570);
    for (int k = 0; k < Reverb::kLines; ++k) {
        EXPECT_EQ(r.lines[k].length, int(float(Reverb::kLineLengths[k]) * 0.4f)) << k;
        EXPECT_GE(r.lines[k].length, 64) << k;
        // The gain makes sound going round a line fall 60 dB in the decay time, whatever the
        // line's length. For 570 frames and 0.1 s it is 10^(-0.35625), about 0.44.
        EXPECT_FLOAT_EQ(r.lines[k].gain, std::pow(10.0f, -3.0f * float(r.lines[k].length) / 48000.0f / 0.1f))
            << k;
    }
    // Negative delays count as zero, yet a tap still lies at least one frame back.
    p.reflections_delay = -1.0f;
    p.reverb_delay = -1.0f;
    reverb_set_params(r, p);
    EXPECT_EQ(r.taps[0], 1);
    EXPECT_EQ(r.late_tap, 1);

    // Frequencies are capped at 23520 Hz, 0.49 of the sample rate, so anything higher gives the
    // same coefficient.
    EXPECT_NEAR(reverb_lowpass_coefficient(0.5f, 30000.0f), reverb_lowpass_coefficient(0.5f, 23520.0f),
                1e-5f);
    // At the ends the coefficient is set outright: a gain close to 0 gives exactly 0, and one
    // close to or above 1 gives exactly 1, which filters nothing.
    EXPECT_EQ(reverb_lowpass_coefficient(0.00001f, 30000.0f), 0.0f);
    EXPECT_EQ(reverb_lowpass_coefficient(0.99995f, 5000.0f), 1.0f);
    EXPECT_EQ(reverb_lowpass_coefficient(2.0f, 5000.0f), 1.0f);
}

TEST(Reverb, TheLowPassCoefficientGivesItsGainAtItsFrequency)
{
    for (const float gain : {0.1f, 0.5f, 0.9f}) {
        for (const float f : {1000.0f, 5000.0f, 12000.0f}) {
            // The filter is y[n] = k x[n] + (1 - k) y[n - 1]. Its magnitude at the given frequency
            // is worked out here independently and must give back the gain asked for.
            const double k = reverb_lowpass_coefficient(gain, f);
            const double w = 2.0 * 3.14159265358979 * f / 48000.0;
            // |k / (1 - (1 - k) e^-jw)|
            const double re = 1.0 - (1.0 - k) * std::cos(w);
            const double im = (1.0 - k) * std::sin(w);
            EXPECT_NEAR(k / std::sqrt(re * re + im * im), gain, 1e-3) << gain << " at " << f;
        }
    }
}

TEST(Reverb, ANewPresetWhileOnKeepsTheTailAndTurningOnClearsIt)
{
    Reverb r;
    reverb_init(r);
    reverb_set_params(r, room(-10000, 0, 2.0f));
    // The output isn't needed; the call is there to leave sound in the delay lines.
    impulse_response(r, 4000);
    reverb_set_params(r, room(-10000, 0, 1.0f));
    // With a silent send, anything heard can only come from what the lines already held.
    const std::vector<float> silence(1000, 0.0f);
    std::vector<float> out(2000, 0.0f);
    reverb_process(r, silence.data(), out.data(), 1000);
    float level = 0.0f;
    for (float s : out)
        level = std::max(level, std::fabs(s));
    EXPECT_GT(level, 1e-4f) << "the earlier reverb fades on";

    // The default parameters switch the reverb off. Switching it on again must start from empty
    // lines, so the output is exactly zero and not just quiet.
    reverb_set_params(r, ReverbParams{});
    reverb_set_params(r, room(-10000, 0, 1.0f));
    std::fill(out.begin(), out.end(), 0.0f);
    reverb_process(r, silence.data(), out.data(), 1000);
    for (float s : out)
        ASSERT_EQ(s, 0.0f);
}
