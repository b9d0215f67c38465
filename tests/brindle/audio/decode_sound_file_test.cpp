/*
 * Checks that decode_sound_file turns WAV and Ogg Vorbis files into interleaved stereo floats at
 * the mixer's rate, and refuses what it can't use with a reason. The good sounds are synthesised,
 * written to a temporary folder and decoded again. Length, sign changes and peak show whether
 * duration, pitch and loudness came through, which also works for resampled or lossy sound, where
 * samples can't be compared one by one.
 */
#include "brindle/audio/decode_sound_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>

#include "brindle/audio/mixer_format.h"
#include "brindle/support/test_sounds.h"
#include "support/test_support.h"

namespace {

// Sign changes of the left channel, a frequency measure independent of the decoder.
int zero_crossings(const DecodedSound& sound, std::size_t from, std::size_t to)
{
    int crossings = 0;
    // A range of N frames gives N - 1 comparisons, and the end may equal the frame count but not
    // exceed it.
    for (std::size_t n = from + 1; n < to; ++n) {
        const float a = sound.samples[(n - 1) * kMixerChannels];
        const float b = sound.samples[n * kMixerChannels];
        // Zero counts as positive, so a wave that touches zero from above adds nothing, while
        // going from -0.1 to 0 counts once.
        if ((a < 0.0f) != (b < 0.0f))
            ++crossings;
    }
    return crossings;
}

// Largest absolute sample over both channels, or 0 for an empty sound.
float peak(const DecodedSound& sound)
{
    float top = 0.0f;
    for (const float x : sound.samples)
        top = std::max(top, std::fabs(x));
    return top;
}

TEST(DecodeSoundFile, AWavAtTheMixerRateComesOutSampleForSampleInBothChannels)
{
    qt_test::TempDir dir;
    const std::vector<float> mono = qt_test::sine_samples(1000.0, 0.5, kMixerRate, 480);
    qt_test::write_file(dir / "a.wav", qt_test::wav_bytes(mono, kMixerRate));
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(decode_sound_file((dir / "a.wav").string(), sound, error)) << error;
    ASSERT_EQ(sound.frame_count(), 480u);
    // The mono sample lands twice in a frame, left at n * 2 and right at n * 2 + 1.
    for (std::size_t n = 0; n < 480; ++n) {
        EXPECT_FLOAT_EQ(sound.samples[n * 2], qt_test::wav_sample_value(mono[n])) << n;
        EXPECT_FLOAT_EQ(sound.samples[n * 2 + 1], qt_test::wav_sample_value(mono[n])) << n;
    }
}

TEST(DecodeSoundFile, OtherRatesAreResampledToTheMixerRate)
{
    qt_test::TempDir dir;
    // One second of 500 Hz at 22050 Hz: 48000 frames holding 1000 sign changes.
    qt_test::write_file(dir / "low.wav",
                        qt_test::wav_bytes(qt_test::sine_samples(500.0, 0.5, 22050, 22050), 22050));
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(decode_sound_file((dir / "low.wav").string(), sound, error)) << error;
    EXPECT_NEAR(static_cast<double>(sound.frame_count()), 48000.0, 2.0);
    // A sine changes sign twice a cycle, so 500 cycles give 1000. Samples passed on without
    // resampling would keep this count but fail the length check.
    EXPECT_NEAR(zero_crossings(sound, 0, sound.frame_count()), 1000, 2);
    EXPECT_NEAR(peak(sound), 0.5f, 0.02f);
}

TEST(DecodeSoundFile, OggVorbisDecodesThroughLibvorbisfile)
{
    qt_test::TempDir dir;
    // Half a second of 440 Hz at 44100 Hz: 24000 mixer frames holding 440 sign changes.
    qt_test::write_file(dir / "tone.ogg",
                        qt_test::ogg_vorbis_bytes(qt_test::sine_samples(440.0, 0.5, 44100, 22050), 44100));
    DecodedSound sound;
    std::string error;
    ASSERT_TRUE(decode_sound_file((dir / "tone.ogg").string(), sound, error)) << error;
    // 22050 samples at 44100 Hz last 0.5 s, or 24000 frames at 48000 Hz. The range checked next,
    // 2400 to 21600, is 19200 frames or 0.4 s, and 880 sign changes a second give 352.
    EXPECT_NEAR(static_cast<double>(sound.frame_count()), 24000.0, 4.0);
    // Lossy coding blurs the edges; the middle keeps the tone.
    EXPECT_NEAR(zero_crossings(sound, 2400, 21600), 352, 3);
    EXPECT_NEAR(peak(sound), 0.5f, 0.05f);
}

TEST(DecodeSoundFile, DamagedFilesAreRefusedWithTheirReason)
{
    qt_test::TempDir dir;
    struct Case {
        const char* file;
        std::string bytes;
        std::string reason;
    };
    // The last text holds zero bytes, so its length of 44 is given; built from the bare literal,
    // the string would end at the first of them.
    const Case cases[] = {
        {"text.wav", "not a sound at all", "neither WAV nor Ogg Vorbis"},
        {"short.wav", "RI", "the file is too short"},
        {"fake.ogg", "OggS and then nothing", "not a readable Ogg Vorbis stream"},
        // A data chunk claiming about 4 GiB in a 44-byte file.
        {"claims.wav",
         std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data"
                     "\xf0\xff\xff\xff",
                     44),
         "a chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        qt_test::write_file(dir / c.file, c.bytes);
        DecodedSound sound;
        // Two samples go in beforehand to show that a refused file neither empties the caller's
        // sound nor adds to it.
        sound.samples = {0.5f, 0.5f};
        std::string error;
        EXPECT_FALSE(decode_sound_file((dir / c.file).string(), sound, error)) << c.file;
        EXPECT_EQ(error, "sound: can't decode " + (dir / c.file).string() + ": " + c.reason);
        EXPECT_EQ(sound.samples.size(), 2u);
    }
    std::string error;
    DecodedSound sound;
    EXPECT_FALSE(decode_sound_file((dir / "missing.wav").string(), sound, error));
    EXPECT_EQ(error, "sound: can't decode " + (dir / "missing.wav").string() + ": can't open the file");

    // Opening a named pipe for reading normally waits for a writer, and none comes here. The
    // decoder must look at the file type first, or the test would hang.
    ASSERT_EQ(::mkfifo((dir / "fifo.wav").c_str(), 0600), 0);
    EXPECT_FALSE(decode_sound_file((dir / "fifo.wav").string(), sound, error));
    EXPECT_EQ(error, "sound: can't decode " + (dir / "fifo.wav").string() + ": not a regular file");

    qt_test::write_file(dir / "riff.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
    EXPECT_FALSE(decode_sound_file((dir / "riff.wav").string(), sound, error));
    EXPECT_EQ(error.rfind("sound: can't decode " + (dir / "riff.wav").string() + ": ", 0), 0u) << error;
}

// A tiny file at a very low rate would resample into hundreds of megabytes.
TEST(DecodeSoundFile, RatesBelowAThousandHertzAreRefused)
{
    qt_test::TempDir dir;
    struct Case {
        int rate;
        bool decodes;
    };
    // The limit itself is accepted: 1000 decodes and 999 doesn't. At 1 Hz, 500 samples would last
    // 500 s, which is 24 million stereo frames at 48000 Hz, or 192 MB as floats.
    for (const Case c : {Case{1, false}, Case{999, false}, Case{1000, true}}) {
        const std::filesystem::path path = dir / ("r" + std::to_string(c.rate) + ".wav");
        qt_test::write_file(path, qt_test::wav_bytes(std::vector<float>(500, 0.25f), c.rate));
        DecodedSound sound;
        std::string error;
        EXPECT_EQ(decode_sound_file(path.string(), sound, error), c.decodes) << c.rate;
        if (!c.decodes) {
            EXPECT_EQ(error, "sound: can't decode " + path.string() + ": a sample rate of " +
                                 std::to_string(c.rate) + " Hz, below 1000 Hz");
        }
    }
    // The same limit and wording hold for Ogg Vorbis, whose rate comes from its own header.
    const std::filesystem::path ogg = dir / "low.ogg";
    qt_test::write_file(ogg, qt_test::ogg_vorbis_bytes(std::vector<float>(500, 0.25f), 500));
    DecodedSound sound;
    std::string error;
    EXPECT_FALSE(decode_sound_file(ogg.string(), sound, error));
    EXPECT_EQ(error, "sound: can't decode " + ogg.string() + ": a sample rate of 500 Hz, below 1000 Hz");
}

} // namespace
