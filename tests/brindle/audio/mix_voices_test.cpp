/*
 * Runs hand-built voice lists through mix_voices and checks the interleaved stereo output. Voices
 * hold raw pointers into sample vectors, so each test keeps those vectors alive while it mixes.
 * The mixer also writes position and playing state back into the voices, which is how a second
 * call continues the same sound.
 */
#include "brindle/audio/mix_voices.h"

#include <gtest/gtest.h>

#include <vector>

#include "brindle/audio/mixer_format.h"

namespace {

// A stereo sound whose frame n holds (n + 1, -(n + 1)) / 100, so every frame is told apart.
std::vector<float> ramp(std::size_t frames)
{
    std::vector<float> samples;
    for (std::size_t n = 0; n < frames; ++n) {
        samples.push_back(static_cast<float>(n + 1) / 100.0f);
        samples.push_back(-static_cast<float>(n + 1) / 100.0f);
    }
    return samples;
}

// Prefilling with 99 exposes any sample that mix_voices leaves unwritten or adds to, so the zeros
// expected after a sound ends are zeros it wrote.
std::vector<float> mix(std::vector<MixerVoice>& voices, std::size_t frames)
{
    std::vector<float> out(frames * kMixerChannels, 99.0f);
    mix_voices(voices, out);
    return out;
}

TEST(MixVoices, LoopsRestartWithoutAGapAndThenStop)
{
    const std::vector<float> sound = ramp(3);
    // loops 2: three plays back to back in one buffer, then silence.
    std::vector<MixerVoice> voices{{sound.data(), 3, 0, 2, 1.0f, true}};
    const std::vector<float> out = mix(voices, 11);
    const float expected_left[] = {0.01f, 0.02f, 0.03f, 0.01f, 0.02f, 0.03f, 0.01f, 0.02f, 0.03f, 0.0f, 0.0f};
    for (std::size_t n = 0; n < 11; ++n) {
        EXPECT_FLOAT_EQ(out[n * 2], expected_left[n]) << "frame " << n;
        EXPECT_FLOAT_EQ(out[n * 2 + 1], -expected_left[n]) << "frame " << n;
    }
    EXPECT_FALSE(voices[0].playing);
}

TEST(MixVoices, ALoopCarriesOverBufferEdges)
{
    const std::vector<float> sound = ramp(3);
    // Three frames against buffers of two: the passes give 1 2, 3 1, 2 3 and 1 2, so the wrap
    // falls once inside a buffer and once on its edge.
    std::vector<MixerVoice> voices{{sound.data(), 3, 0, -1, 1.0f, true}};
    std::vector<float> left;
    for (int pass = 0; pass < 4; ++pass) {
        const std::vector<float> out = mix(voices, 2);
        left.push_back(out[0]);
        left.push_back(out[2]);
    }
    const std::vector<float> expected{0.01f, 0.02f, 0.03f, 0.01f, 0.02f, 0.03f, 0.01f, 0.02f};
    ASSERT_EQ(left.size(), expected.size());
    for (std::size_t n = 0; n < left.size(); ++n)
        EXPECT_FLOAT_EQ(left[n], expected[n]) << "frame " << n;
    EXPECT_TRUE(voices[0].playing);
    // An endless voice keeps its -1; counting it down would change the value.
    EXPECT_EQ(voices[0].loops, -1);
}

TEST(MixVoices, AVoiceEndingOnTheBufferEdgeStopsAtOnce)
{
    const std::vector<float> sound = ramp(4);
    // The sound fills the buffer exactly, and the voice must be marked stopped in that same call,
    // not in the next one.
    std::vector<MixerVoice> voices{{sound.data(), 4, 0, 0, 1.0f, true}};
    mix(voices, 4);
    EXPECT_FALSE(voices[0].playing);
}

TEST(MixVoices, GainsScaleAndTheSumIsClamped)
{
    const std::vector<float> loud(2, 0.75f);
    const std::vector<float> soft(2, 0.5f);
    std::vector<MixerVoice> voices{{loud.data(), 1, 0, 0, 1.0f, true},
                                   {soft.data(), 1, 0, 0, 0.25f, true},
                                   {loud.data(), 1, 0, 0, 1.0f, false}};
    // 0.75 * 1 + 0.5 * 0.25 = 0.875; the third voice is not playing, and counting it would push
    // the sum to the clamp at 1.
    EXPECT_FLOAT_EQ(mix(voices, 1)[0], 0.875f);

    std::vector<MixerVoice> over{{loud.data(), 1, 0, 0, 1.0f, true}, {loud.data(), 1, 0, 0, 1.0f, true}};
    EXPECT_FLOAT_EQ(mix(over, 1)[0], 1.0f);
}

TEST(MixVoices, AnEmptySoundStopsWithoutMixing)
{
    // Endless looping over zero frames never advances, so the voice has to be stopped before any
    // wrap or read through the null pointer.
    std::vector<MixerVoice> voices{{nullptr, 0, 0, -1, 1.0f, true}};
    EXPECT_FLOAT_EQ(mix(voices, 2)[0], 0.0f);
    EXPECT_FALSE(voices[0].playing);
}

} // namespace
