/*
 * Plays small hand-made waves through the mixer and compares the output with values worked out on
 * paper. Most tests put one cue in slot 0, post commands to the ring and then mix a number of
 * frames, which applies the commands first and returns left and right samples in turn. Checks then
 * read those samples or the state left in the Audio, such as the reverb send, tails, finished tags
 * and stream positions. Settings must therefore be posted before the mix that should hear them.
 * Two tests go through the SDL callback instead, to cover how one request is split into chunks.
 */
#include "audio/audio_mix.h"

#include <SDL3/SDL_audio.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "audio/audio.h"
#include "audio/audio_cue_calls.h"
#include "audio/audio_ring.h"
#include "audio_test_kit.h"
#include "support/test_support.h"

using audio_test::command;
using audio_test::install_bank;
using audio_test::make_cue;
using audio_test::mix;

namespace {

// The fixed level of a 2D voice on each side: 10^(-5/20), about 0.562, or 5 dB down.
const float kTwoD = std::pow(10.0f, -0.25f);

std::unique_ptr<Audio> audio_with(SoundCue cue)
{
    auto audio = audio_test::quiet_free_audio();
    std::vector<SoundCue> cues;
    // The cue is pushed and moved because a braced vector would copy it.
    cues.push_back(std::move(cue));
    install_bank(*audio, 0, std::move(cues));
    return audio;
}

// Starts voice 0 of cue 0 in slot 0, the one cue audio_with() installs. The command only waits in
// the ring until the next mix. The tag is not 0, so a finished voice can be told from the 0 that
// done_tags holds before.
void start_voice(Audio& audio, int loop, const float (&place)[3] = {0.0f, 0.0f, 0.0f}, int tag = 1)
{
    AudioCommand c = command(kStartVoice, 0, 0, 0, loop);
    c.tag = tag;
    std::copy(place, place + 3, c.a);
    audio_post_command(audio, c);
}

// A steady wave: after the filter settles each side holds its level times the sample.
SoundCue steady(std::int16_t value, bool is3d, int frames = 4096)
{
    // With equal samples, neither the wrap of a loop nor interpolation changes the value. A sample
    // of 16384 is 16384 / 32768 = 0.5, the factor seen in the expected levels.
    return make_cue(std::vector<std::int16_t>(std::size_t(frames), value), 1, is3d, 1);
}

} // namespace

TEST(AudioMixer, ATwoDVoicePlaysAtItsLevelOnBothSidesAndSendsNothing)
{
    auto audio = audio_with(steady(16384, false));
    // The curve is in hundredths of a decibel, so -600 gives 10^(-600/2000), about 0.501. At the
    // default settings the voice reads step 225.
    audio->volume_curve[225] = -600;
    start_voice(*audio, 1);
    const std::vector<float> out = mix(*audio, 512);
    // 0.5 x 0.562 x 0.501 is about 0.141.
    const float expected = 0.5f * kTwoD * std::pow(10.0f, -0.3f);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], expected) << i;
    for (float s : audio->send)
        ASSERT_EQ(s, 0.0f);
    EXPECT_EQ(audio->voices_playing.load(), 1);
}

TEST(AudioMixer, AVolumeIndexPastTheCurveIsClamped)
{
    auto audio = audio_with(steady(16384, false));
    // With every step but the top one nearly silent, a wrong index shows at once: 337 & 255 is 81,
    // which would give 0.00001 of the level.
    audio->volume_curve.fill(-10000);
    audio->volume_curve[255] = 0;
    audio->owned_banks[0]->gain = 1.5f; // 225 x 1.5 = 337: the top step, not 337 & 255
    start_voice(*audio, 1);
    EXPECT_FLOAT_EQ(mix(*audio, 8)[0], 0.5f * kTwoD);
}

TEST(AudioMixer, ThreeDPlacesPanByTheSquareRootLaw)
{
    struct Case {
        const char* name;
        float place[3]; // the listener stands at (0, 0.01, 0) facing +z, its right -x
        float pan;
        float level;
    };
    // A pan of 0.9 gives sqrt(0.1) = 0.316 on the left and sqrt(1.9) = 1.378 on the right. Full
    // sideways places stop at 0.9, so the far side is never quite silent.
    const Case cases[] = {
        {"at the listener", {0.0f, 0.01f, 0.0f}, 0.0f, 1.0f},
        {"ahead", {0.0f, 0.01f, 1.0f}, 0.0f, 1.0f},
        {"right", {-1.0f, 0.01f, 0.0f}, 0.9f, 1.0f},
        {"left", {1.0f, 0.01f, 0.0f}, -0.9f, 1.0f},
        {"behind", {0.0f, 0.01f, -1.0f}, 0.0f, 1.0f},
        {"ahead at 22", {0.0f, 0.01f, 22.0f}, 0.0f, 0.5f},
        {"right at 182", {-182.0f, 0.01f, 0.0f}, 0.9f, 0.1f},
    };
    for (const Case& c : cases) {
        auto audio = audio_with(steady(16384, true));
        start_voice(*audio, 1, c.place);
        const std::vector<float> out = mix(*audio, 512);
        // The last frame is read because the low-pass has settled by then. For "right at 182" it
        // holds 0.5 x 0.316 x 0.1 = 0.016.
        const float left = out[out.size() - 2];
        const float right = out[out.size() - 1];
        EXPECT_NEAR(left, 0.5f * std::sqrt(1.0f - c.pan) * c.level, 2e-6f) << c.name;
        EXPECT_NEAR(right, 0.5f * std::sqrt(1.0f + c.pan) * c.level, 2e-6f) << c.name;
        // The send carries the bank level, not the distance.
        EXPECT_NEAR(audio->send[255], 0.5f, 1e-6f) << c.name;
    }
}

TEST(AudioMixer, DistanceGain)
{
    const float at[3] = {1.0f, 2.0f, 3.0f};
    // The gain is 1 up to a distance of 2, and the farther cases fit 20 / (18 + r): 20 / 40 = 0.5
    // at 22 and 20 / 200 = 0.1 at 182.
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {2.0f, 1.0f}, {22.0f, 0.5f}, {182.0f, 0.1f}};
    for (const auto& [r, gain] : cases) {
        // Both points lie away from the origin, so a gain taken from one position alone would
        // fail.
        const float away[3] = {1.0f, 2.0f, 3.0f + r};
        EXPECT_FLOAT_EQ(audio_distance_gain(at, away), gain) << r;
    }
}

TEST(AudioMixer, TheLowPassFollowsThePlaceBehindTheListener)
{
    struct Case {
        float place[3];
        float cutoff;
    };
    // Ahead and to the side the cutoff stays at 20000, and straight behind it falls to 5000.
    // Halfway, at 45 degrees behind, it is 20000 - 15000 x 0.707, about 9393. Only the direction
    // counts, not the distance.
    const Case cases[] = {{{0.0f, 0.01f, 0.0f}, 20000.0f},
                          {{0.0f, 0.01f, 3.0f}, 20000.0f},
                          {{3.0f, 0.01f, 0.0f}, 20000.0f},
                          {{0.0f, 0.01f, -3.0f}, 5000.0f},
                          {{3.0f, 0.01f, -3.0f}, 20000.0f - 15000.0f * std::sqrt(0.5f)}};
    for (const Case& c : cases) {
        auto audio = audio_with(steady(16384, true));
        start_voice(*audio, 1, c.place);
        // One frame is enough for the mixer to work out the voice's filter coefficient.
        mix(*audio, 1);
        // A cutoff of 5000 gives 1 - exp(-0.654), about 0.48, and 20000 gives about 0.927.
        const float k = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * c.cutoff / 48000.0f);
        EXPECT_NEAR(audio->owned_banks[0]->cues[0].mix_voices[0].lowpass, k, 1e-5f) << c.cutoff;
    }
    // 2.617994 is 2 pi x 20000 / 48000. This line checks the arithmetic of the formula and runs no
    // mixer code.
    EXPECT_NEAR(1.0f - std::exp(-2.617994f), 0.927f, 0.001f);
}

// White noise through a voice straight behind and one ahead; numpy measures the filter's
// transfer against the one-pole k / (1 - (1 - k) z^-1).
TEST(AudioMixer, WhiteNoiseBehindIsLowPassedAsTheOnePoleModelSays)
{
    constexpr int kFrames = 1 << 16;
    std::vector<std::int16_t> noise(kFrames);
    // The fixed seed gives the same noise on every run. The unsigned product may wrap, and the
    // upper 16 bits less 32768 span the whole sample range.
    std::uint32_t seed = 12345;
    for (std::int16_t& s : noise) {
        seed = seed * 1664525u + 1013904223u;
        s = std::int16_t(std::int32_t(seed >> 16) - 32768);
    }
    if (std::string(QT_NUMPY_PYTHON).empty())
        GTEST_SKIP() << "no python with numpy";
    qt_test::TempDir dir;
    // At a distance of 1 the gain is 1, and straight ahead or behind the pan is 0, so only the
    // filter stands between input and output.
    const std::pair<const char*, float> sides[] = {{"behind", -1.0f}, {"ahead", 1.0f}};
    for (const auto& [name, z] : sides) {
        auto audio = audio_with(make_cue(noise, 1, true, 1));
        const float place[3] = {0.0f, 0.01f, z};
        start_voice(*audio, 0, place);
        const std::vector<float> out = mix(*audio, kFrames);
        std::vector<float> in(kFrames);
        std::vector<float> left(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            in[std::size_t(i)] = float(noise[std::size_t(i)]) / 32768.0f;
            left[std::size_t(i)] = out[std::size_t(2 * i)];
        }
        const std::string in_path = (dir / "in.f32").string();
        const std::string out_path = (dir / "out.f32").string();
        // The files hold bare floats in the machine's byte order, four bytes each, with no header.
        qt_test::write_file(in_path,
                            std::string_view(reinterpret_cast<const char*>(in.data()), in.size() * 4));
        qt_test::write_file(out_path,
                            std::string_view(reinterpret_cast<const char*>(left.data()), left.size() * 4));
        // The script is told the cutoff of this side, the same two values that the low-pass test
        // above pins.
        const std::string cutoff = z < 0.0f ? "5000" : "20000";
        const std::string run = std::string(QT_NUMPY_PYTHON) + " " + QT_AUDIO_TEST_DIR +
                                "/check_one_pole.py " + in_path + " " + out_path + " " + cutoff;
        EXPECT_EQ(std::system(run.c_str()), 0) << name;
    }
}

TEST(AudioMixer, ALoopWrapsInterpolatingFromTheLastFrameToTheFirst)
{
    const std::vector<std::int16_t> wave = {0, 1000, 2000, 3000};
    auto audio = audio_with(make_cue(wave, 1, false, 1));
    // 4096 pitch units are one octave, so -4096 halves the step. A start keeps the pitch already
    // set, so it can be posted first.
    audio_post_command(*audio, command(kSetPitch, 0, 0, 0, -4096)); // half a frame per frame
    start_voice(*audio, 1);
    const std::vector<float> out = mix(*audio, 20);
    for (int k = 0; k < 20; ++k) {
        // At k = 7 the position is 3.5, between the last frame and the first: 3000 + (0 - 3000) x
        // 0.5 = 1500.
        const double p = std::fmod(k * 0.5, 4.0);
        const int i = int(p);
        const int j = (i + 1) % 4;
        const double value = wave[std::size_t(i)] + (wave[std::size_t(j)] - wave[std::size_t(i)]) * (p - i);
        EXPECT_FLOAT_EQ(out[std::size_t(2 * k)], float(value / 32768.0) * kTwoD) << k;
    }
}

TEST(AudioMixer, AOneShotEndsInsideItsLastBlockAndWritesItsTag)
{
    auto audio = audio_with(steady(8192, false, 300));
    start_voice(*audio, 0, {0.0f, 0.0f, 0.0f}, 77);
    const SoundCue& cue = audio->owned_banks[0]->cues[0];
    // The first block uses 256 of the 300 frames, so 44 are left and the voice ends within the
    // second block.
    mix(*audio, 256);
    EXPECT_EQ(cue.done_tags[0].load(), 0);
    EXPECT_EQ(cue.mix_voices[0].active, 1);
    const std::vector<float> out = mix(*audio, 256);
    EXPECT_EQ(cue.done_tags[0].load(), 77);
    EXPECT_EQ(cue.mix_voices[0].active, 0);
    // The voice sounded in part of this block, so it is still counted. The count falls to 0 with
    // the next one.
    EXPECT_EQ(audio->voices_playing.load(), 1);
    EXPECT_NE(out[2 * 43], 0.0f); // frame 299
    EXPECT_EQ(out[2 * 44], 0.0f);
    mix(*audio, 256);
    EXPECT_EQ(audio->voices_playing.load(), 0);
}

TEST(AudioMixer, AMasterLevelOfTwoClipsAtExactlyOne)
{
    auto audio = audio_with(steady(32767, false));
    AudioCommand levels = command(kSetMixLevels);
    // 2 x 0.562 x almost 1 is about 1.12, which is over full scale, so the output must be cut to
    // exactly 1.
    levels.a[0] = 2.0f;
    levels.a[1] = 1.0f;
    levels.a[2] = 1.0f;
    audio_post_command(*audio, levels);
    start_voice(*audio, 1);
    for (float s : mix(*audio, 300))
        ASSERT_EQ(s, 1.0f);
}

TEST(AudioMixer, ARampMovesTheLevelsAcrossABlock)
{
    auto audio = audio_with(steady(16384, true));
    const float right[3] = {-1.0f, 0.01f, 0.0f};
    const float left[3] = {1.0f, 0.01f, 0.0f};
    start_voice(*audio, 1, right);
    // This block gives the voice its levels on the right, so the move that follows has something
    // to ramp from.
    mix(*audio, 256);
    AudioCommand move = command(kSetPlace, 0, 0, 0);
    std::copy(left, left + 3, move.a);
    audio_post_command(*audio, move);
    const std::vector<float> out = mix(*audio, 256);
    // The right side falls from 1.378 to 0.316. At k = 16 it has gone 17/256 of the way, to about
    // 1.308, and half of that, 0.654, is expected.
    const float from = std::sqrt(1.9f);
    const float to = std::sqrt(0.1f);
    // The lowpass settles within a few frames; the gain moves by a 256th per frame.
    for (int k = 16; k < 256; k += 60)
        EXPECT_NEAR(out[std::size_t(2 * k + 1)], 0.5f * (from + (to - from) * float(k + 1) / 256.0f), 1e-4f)
            << k;
    // The ramp counts k + 1, so the last frame of the block lands on the new level with no jump
    // into the next block.
    EXPECT_NEAR(out[2 * 255 + 1], 0.5f * to, 1e-5f);
}

TEST(AudioMixer, TailsFadeOverOneHundredAndNinetyTwoFrames)
{
    auto audio = audio_with(steady(16384, false));
    start_voice(*audio, 1);
    // The voice has to sound first, because a voice that was never heard leaves no tail.
    mix(*audio, 256);
    audio_post_command(*audio, command(kStopVoice, 0, 0, 0));
    const std::vector<float> out = mix(*audio, 256);
    // The tail starts at the voice's full level and loses 1/192 per frame, so it lasts 4 ms at
    // 48000 frames a second.
    for (int k = 0; k < 192; k += 37)
        EXPECT_NEAR(out[std::size_t(2 * k)], 0.5f * kTwoD * (1.0f - float(k) / 192.0f), 1e-5f) << k;
    EXPECT_NEAR(out[2 * 192], 0.0f, 1e-6f);
    EXPECT_EQ(out[2 * 200], 0.0f);
    // A finished tail clears its wave, which marks the slot as free again.
    EXPECT_EQ(audio->tails[0].wave, nullptr);
}

TEST(AudioMixer, MusicStreamsAndTheirFadeOut)
{
    auto audio = audio_test::quiet_free_audio();
    MusicStream& s = audio->streams[0];
    for (std::size_t i = 0; i < 2 * 4096; ++i)
        s.ring[i] = 0.5f;
    // These lines stand in for the reader thread. Positions count frames, not samples, and reading
    // = 1 says that more may come, so an empty ring does not end the stream.
    s.write_pos = 4096;
    s.reading = 1;
    s.busy_id = 3;
    AudioCommand begin = command(kMusicStart, 0);
    begin.tag = 3;
    begin.a[0] = 1.0f;
    audio_post_command(*audio, begin);
    AudioCommand levels = command(kSetMixLevels);
    levels.a[0] = 1.0f;
    levels.a[1] = 0.5f;
    levels.a[2] = 0.0f; // the effects level leaves the music alone
    audio_post_command(*audio, levels);
    EXPECT_EQ(mix(*audio, 256)[0], 0.0f); // the start dropped what was buffered
    EXPECT_EQ(s.frames_played.load(), 0);
    EXPECT_EQ(s.playing, 1); // its reader still reads
    // Going back to 0 makes the 4096 frames unread again. They then play at 0.5 x 1.0 x 0.5 =
    // 0.25.
    s.read_pos = 0;
    EXPECT_FLOAT_EQ(mix(*audio, 256)[0], 0.25f);
    EXPECT_EQ(s.frames_played.load(), 256);

    AudioCommand fade = command(kMusicFadeOut, 0);
    fade.a[0] = 0.0f;
    audio_post_command(*audio, fade);
    const std::vector<float> out = mix(*audio, 256);
    // A fade of no length still takes 192 frames. Its first frame is already one step down, while
    // a voice tail begins at full level.
    EXPECT_NEAR(out[0], 0.25f * (1.0f - 1.0f / 192.0f), 1e-6f);
    EXPECT_EQ(out[2 * 200], 0.0f);
    EXPECT_EQ(s.playing, 0);
    // The stream is released because busy_id still holds the 3 that the start carried.
    EXPECT_EQ(s.busy_id.load(), 0);
}

TEST(AudioMixer, ADryStreamEndsOnlyWhenItsReaderIsDone)
{
    auto audio = audio_test::quiet_free_audio();
    MusicStream& s = audio->streams[2];
    s.reading = 1;
    s.busy_id = 9;
    AudioCommand begin = command(kMusicStart, 2);
    begin.tag = 8; // a newer open took the stream meanwhile
    begin.a[0] = 1.0f;
    audio_post_command(*audio, begin);
    mix(*audio, 256);
    EXPECT_EQ(s.playing, 1);
    // The ring is as empty as before. Only the reader's finish turns the lack of frames into the
    // end of the stream.
    s.reading = 0;
    mix(*audio, 256);
    EXPECT_EQ(s.playing, 0);
    // The start carried 8 and the stream now belongs to 9, so ending the old sound must not
    // release it.
    EXPECT_EQ(s.busy_id.load(), 9);
}

TEST(AudioMixer, TheCallbackMixesAnAskInChunks)
{
    auto audio = audio_with(steady(16384, false));
    start_voice(*audio, 1);
    const SDL_AudioSpec spec{SDL_AUDIO_F32LE, 2, 48000};
    SDL_AudioStream* stream = SDL_CreateAudioStream(&spec, &spec);
    ASSERT_NE(stream, nullptr) << SDL_GetError();
    audio->first_ask_pending = 1;
    // A frame is two floats, or 8 bytes, so 8200 bytes are 1025 frames: one full chunk of 1024 and
    // one frame more. It still counts as one ask.
    audio_stream_callback(audio.get(), stream, 8200, 8200);
    EXPECT_EQ(audio->frames_out.load(), 1025u);
    EXPECT_EQ(SDL_GetAudioStreamAvailable(stream), 8200);
    EXPECT_EQ(audio->asks.load(), 1u);
    EXPECT_NE(audio->first_ask_ns.load(), 0u);
    EXPECT_NE(audio->priority_result.load(), 0); // raised or refused: both go on
    EXPECT_EQ(audio->in_callback.load(), 0);
    audio_stream_callback(audio.get(), stream, 8, 8);
    EXPECT_EQ(audio->asks.load(), 2u);
    EXPECT_EQ(audio->frames_out.load(), 1026u);
    // A gap needs two asks, so the average can be checked only after the second call.
    EXPECT_NE(audio->gap_avg_ns.load(), 0u);
    SDL_DestroyAudioStream(stream);
}

TEST(AudioMixer, ANonFiniteSampleSilencesItsChunkAndCountsOnce)
{
    auto audio = audio_with(steady(16384, false));
    start_voice(*audio, 1);
    MusicStream& s = audio->streams[1];
    AudioCommand begin = command(kMusicStart, 1);
    begin.a[0] = 1.0f;
    audio_post_command(*audio, begin);
    // Mixing no frames only applies the posted start. A start skips what the ring already holds,
    // so the frames must be written after it to be read.
    audio_mix(*audio, nullptr, 0);
    s.ring[100] = std::numeric_limits<float>::quiet_NaN();
    s.write_pos = 4096;
    s.reading = 1;
    const SDL_AudioSpec spec{SDL_AUDIO_F32LE, 2, 48000};
    SDL_AudioStream* stream = SDL_CreateAudioStream(&spec, &spec);
    ASSERT_NE(stream, nullptr);
    // 16384 bytes are 2048 frames, two chunks, and the bad sample lies in frame 50 of the first.
    audio_stream_callback(audio.get(), stream, 2 * 8192, 2 * 8192);
    EXPECT_EQ(audio->nan_blocks.load(), 1u);
    std::vector<float> got(2 * 2048);
    ASSERT_EQ(SDL_GetAudioStreamData(stream, got.data(), int(got.size() * 4)), int(got.size() * 4));
    for (int i = 0; i < 2 * 1024; ++i)
        ASSERT_EQ(got[std::size_t(i)], 0.0f) << i;
    // The voice is back at its full level, so the bad sample has not stayed in the mixer's state.
    EXPECT_FLOAT_EQ(got[2 * 1024], 0.5f * kTwoD); // the next chunk is heard
    SDL_DestroyAudioStream(stream);
}

TEST(AudioMixer, TheEffectsLevelScalesTheReverbToo)
{
    std::vector<float> outs[2];
    const float effects[2] = {1.0f, 0.5f};
    for (int run = 0; run < 2; ++run) {
        // The cue is 3D because a 2D voice sends nothing to the reverb.
        auto audio = audio_with(steady(4096, true, 300));
        AudioCommand room = command(kSetReverb);
        room.reverb.room = 0;
        room.reverb.reflections = 0;
        room.reverb.reverb = 0;
        audio_post_command(*audio, room);
        AudioCommand levels = command(kSetMixLevels);
        levels.a[0] = 1.0f;
        levels.a[1] = 1.0f;
        levels.a[2] = effects[run];
        audio_post_command(*audio, levels);
        start_voice(*audio, 0, {0.0f, 0.01f, 3.0f});
        outs[run] = mix(*audio, 4096);
    }
    // Past the voice's end only the reverb sounds.
    float reverb = 0.0f;
    // The voice has 300 frames, so from frame 400 on it adds nothing itself. Without the lower
    // limit below, the comparison would also hold for silence.
    for (std::size_t i = 2 * 400; i < outs[0].size(); ++i)
        reverb = std::max(reverb, std::fabs(outs[0][i]));
    EXPECT_GT(reverb, 0.01f);
    // Halving a float is exact at these sizes, so the two runs can be compared for equality.
    for (std::size_t i = 0; i < outs[0].size(); ++i)
        ASSERT_EQ(outs[1][i], 0.5f * outs[0][i]) << i;
}

// The fight camera at yaw 0 looks along +z with up +y, and its screen's right is -x.
TEST(AudioMixer, AVoiceOnTheScreensRightIsLouderOnTheRightBeforeAndAfterAListenerIsSet)
{
    // The listener that an Audio starts with must hear the same sides as one set to match the
    // camera.
    for (const bool set : {false, true}) {
        auto audio = audio_with(steady(16384, true));
        if (set) {
            const float at[3] = {0.0f, 0.01f, 0.0f};
            const float forward[3] = {0.0f, 0.0f, 1.0f};
            const float up[3] = {0.0f, 1.0f, 0.0f};
            audio_set_listener(*audio, at, forward, up);
        }
        start_voice(*audio, 1, {-5.0f, 0.01f, 1.0f});
        const std::vector<float> out = mix(*audio, 512);
        // The place is almost fully to the right: by the pan law above the right side is about
        // four times the left, well over the factor of two asked for.
        EXPECT_GT(out[out.size() - 1], 2.0f * out[out.size() - 2]) << (set ? "set" : "default");
    }
}
