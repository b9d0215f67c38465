/*
 * Checks the Xbox IMA ADPCM decoder against hand-worked samples, ffmpeg and a Python model.
 * ima_mono_block packs chosen nibbles into a block and ima_decode hands the bytes to the decoder,
 * so a test can state the exact sample that a nibble must give. The rules pinned down are that a
 * block yields 64 frames a channel, the first being the header's predictor, and that nothing
 * carries over from one block to the next. Random data then covers the combinations that aren't
 * worked by hand.
 */
#include "extract/audio/ima_adpcm.h"

#include <gtest/gtest.h>

#include <sstream>

#include "audio_oracles.h"
#include "support/test_support.h"

namespace {

// A mono block: the header, then 32 data bytes of the given nibbles (low nibble first),
// padded with nibble 0.
std::string ima_mono_block(std::int16_t predictor, std::uint8_t index,
                           const std::vector<std::uint8_t>& nibbles)
{
    std::string block;
    // The cast keeps the two's complement bits: -7 is stored as F9 FF.
    audio_oracle::put_u16(block, std::uint16_t(predictor));
    block += char(index);
    block += '\0';
    std::string data(32, '\0');
    // Nibble j goes to byte j / 2, in the low half when j is even: {1, 2, 3} gives the bytes 21
    // 03. Nibbles past the 64th are dropped.
    for (std::size_t j = 0; j < nibbles.size() && j < 64; ++j)
        data[j / 2] = char(std::uint8_t(data[j / 2]) | (nibbles[j] & 15) << ((j & 1) * 4));
    return block + data;
}

// frames counts for one channel, while the result interleaves the channels: 128 stereo frames come
// back as 256 samples.
std::vector<std::int16_t> ima_decode(const std::string& bytes, std::uint32_t channels, std::uint64_t frames)
{
    return extract::decode_xbox_ima_adpcm(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                          channels, frames);
}

// Writes the samples on one line with single spaces, the form in which the Python model's output
// is compared.
std::string ima_samples_text(const std::vector<std::int16_t>& samples)
{
    std::ostringstream text;
    for (std::size_t i = 0; i < samples.size(); ++i)
        text << (i ? " " : "") << samples[i];
    text << "\n";
    return text.str();
}

} // namespace

TEST(XboxImaAdpcm, BlockCountsAndFramesWanted)
{
    const std::string block = ima_mono_block(1000, 10, {1, 2, 3});
    // 35 bytes are one short of a mono block's 36, so there is nothing to decode.
    EXPECT_TRUE(ima_decode(block.substr(0, 35), 1, 1000).empty());
    EXPECT_TRUE(ima_decode(block, 1, 0).empty());
    const std::vector<std::int16_t> one = ima_decode(block, 1, 64);
    ASSERT_EQ(one.size(), 64u);
    // The first sample is the predictor itself, before any nibble is applied; nibble j therefore
    // shapes sample j + 1.
    EXPECT_EQ(one[0], 1000);
    EXPECT_EQ(ima_decode(block + block.substr(0, 35), 1, 1000).size(), 64u) << "a partial block is ignored";
    // A count that isn't a multiple of 64 cuts the output inside the second block, here after 36
    // of its frames.
    EXPECT_EQ(ima_decode(block + block, 1, 100).size(), 100u);
    EXPECT_EQ(ima_decode(block + block, 1, 500).size(), 128u);
    // The largest count must be limited to the 128 frames present; multiplying or reserving by it
    // first would overflow.
    EXPECT_EQ(ima_decode(block + block, 1, ~std::uint64_t(0)).size(), 128u);
    // The same 72 bytes read as stereo are one block of 64 frames, which makes 128 samples again.
    EXPECT_EQ(ima_decode(block + block, 2, 500).size(), 128u) << "one stereo block";
}

TEST(XboxImaAdpcm, MultiplyFormAndIndexSteps)
{
    // Step 7 (index 0): nibble 7 adds (15 * 7) >> 3 = 13; the shift-and-add form would give 11.
    std::vector<std::int16_t> s = ima_decode(ima_mono_block(0, 0, {7}), 1, 2);
    EXPECT_EQ(s[1], 13);
    // Nibble 8 at step 7: diff 0, the index drops (and stays at 0), so the next nibble 1 adds 2.
    s = ima_decode(ima_mono_block(500, 0, {8, 1}), 1, 3);
    EXPECT_EQ(s[1], 500);
    EXPECT_EQ(s[2], 500 + ((3 * 7) >> 3));
    // Index 200 is taken as 88: nibble 0 adds 32767 >> 3.
    s = ima_decode(ima_mono_block(0, 200, {0}), 1, 2);
    EXPECT_EQ(s[1], 32767 >> 3);
    // A run of 7s at index 88 saturates without wrapping; a run of 15s the other way.
    s = ima_decode(ima_mono_block(30000, 88, std::vector<std::uint8_t>(64, 7)), 1, 64);
    // Sample 0 is still the predictor 30000, so the check starts at 1.
    for (std::size_t i = 1; i < s.size(); ++i)
        EXPECT_EQ(s[i], 32767) << i;
    s = ima_decode(ima_mono_block(-30000, 88, std::vector<std::uint8_t>(64, 15)), 1, 64);
    EXPECT_EQ(s[63], -32768);
}

TEST(XboxImaAdpcm, LastNibbleIsNeverDecoded)
{
    // The predictor fills sample 0, so 64 samples use up nibbles 0 to 62. A decoder that left out
    // the predictor and applied nibble 63 would make the two outputs differ in their last sample.
    std::vector<std::uint8_t> nibbles(64, 0);
    nibbles[63] = 7;
    const std::vector<std::int16_t> with = ima_decode(ima_mono_block(0, 40, nibbles), 1, 64);
    const std::vector<std::int16_t> without =
        ima_decode(ima_mono_block(0, 40, std::vector<std::uint8_t>(64, 0)), 1, 64);
    EXPECT_EQ(with, without);
}

TEST(XboxImaAdpcm, StereoLayoutAndEveryBlockOnItsOwn)
{
    // Channel 1's header is bytes 4-7, channel 0's first data word bytes 8-11, channel 1's 12-15.
    std::string block(72, '\0');
    block[0] = 10;
    block[2] = 0;
    block[4] = char(std::uint8_t(-20 & 0xFF));
    block[5] = char(0xFF);
    block[6] = 0;
    block[8] = 7;    // channel 0 nibble 0: +13
    block[12] = 0xF; // channel 1 nibble 0: -13
    const std::vector<std::int16_t> s = ima_decode(block + block, 2, 128);
    ASSERT_EQ(s.size(), 256u);
    EXPECT_EQ(s[0], 10);
    EXPECT_EQ(s[1], -20);
    EXPECT_EQ(s[2], 23);
    // Nibble 15 has the sign bit set, so it subtracts what 7 adds: -20 - 13 = -33.
    EXPECT_EQ(s[3], -33);
    // The second block starts again from its own headers.
    EXPECT_EQ(s[128], 10);
    EXPECT_EQ(s[129], -20);

    // The first block starts at index 60 and keeps climbing, so any predictor or index carried
    // over would change the second block's samples.
    const std::string first = ima_mono_block(5000, 60, std::vector<std::uint8_t>(64, 3));
    const std::string second = ima_mono_block(-7, 2, {4, 4});
    const std::vector<std::int16_t> pair = ima_decode(first + second, 1, 128);
    EXPECT_EQ(pair[64], -7);
    const std::vector<std::int16_t> alone = ima_decode(second, 1, 64);
    EXPECT_EQ(std::vector<std::int16_t>(pair.begin() + 64, pair.end()), alone);
}

TEST(XboxImaAdpcm, RandomBlocksMatchFfmpegWithoutIts65thFrame)
{
    qt_test::TempDir dir;
    for (std::uint32_t channels : {1u, 2u}) {
        SCOPED_TRACE(channels);
        const std::size_t blocks = 40;
        // The seeds are 130 for mono and 131 for stereo, so a failure can be repeated with the
        // same bytes.
        std::string bytes = audio_oracle::random_bytes(blocks * 36 * channels, 129 + channels);
        // ffmpeg reads the index as 16 bits and refuses one above 88, so the headers stay in
        // range here with their unused byte 0.
        for (std::size_t b = 0; b < blocks; ++b) {
            for (std::uint32_t c = 0; c < channels; ++c) {
                // The channel headers stand side by side at the start of the block, 4 bytes each,
                // in stereo at 0 and 4.
                char* header = bytes.data() + b * 36 * channels + 4 * c;
                header[2] = char(std::uint8_t(header[2]) % 89);
                header[3] = 0;
            }
        }
        qt_test::write_file(dir / "x.wav", audio_oracle::xbox_ima_wav(bytes, channels, 22050));
        audio_oracle::run_tool("ffmpeg -nostdin -v error -y -i " + audio_oracle::quoted(dir / "x.wav") +
                               " -f s16le -acodec pcm_s16le " + audio_oracle::quoted(dir / "x.raw"));
        const std::string raw = qt_test::read_file(dir / "x.raw");
        // ffmpeg applies the 64th nibble too, giving 65 frames a block: 40 * 65 * 2 = 5200 bytes
        // for mono.
        ASSERT_EQ(raw.size(), blocks * 65 * channels * 2);
        std::vector<std::int16_t> expected;
        for (std::size_t frame = 0; frame < blocks * 65; ++frame) {
            // Frame 64 of a block is the extra one. Dropping it disturbs nothing after it, because
            // the next block starts from its own header.
            if (frame % 65 == 64)
                continue;
            for (std::uint32_t c = 0; c < channels; ++c) {
                const std::size_t at = (frame * channels + c) * 2;
                // The shift binds tighter than the or, so this is low byte | (high byte << 8); the
                // uint8_t casts stop a negative char from spreading its sign bits.
                expected.push_back(std::int16_t(std::uint8_t(raw[at]) | std::uint8_t(raw[at + 1]) << 8));
            }
        }
        EXPECT_EQ(ima_decode(bytes, channels, blocks * 64), expected);
    }
}

TEST(XboxImaAdpcm, IndexAbove88MatchesAPythonModel)
{
    qt_test::TempDir dir;
    for (std::uint32_t channels : {1u, 2u}) {
        SCOPED_TRACE(channels);
        std::string bytes = audio_oracle::random_bytes(12 * 36 * channels, 7 * channels);
        for (std::size_t b = 0; b < 12; ++b)
            bytes[b * 36 * channels + 2] = char(89 + 14 * b); // 89 to 243
        qt_test::write_file(dir / "a.bin", bytes);
        // 700 frames are ten whole blocks and 60 frames of the next, so a cut inside a block is
        // compared as well.
        EXPECT_EQ(ima_samples_text(ima_decode(bytes, channels, 700)),
                  audio_oracle::python_model("ima_model.py", audio_oracle::quoted(dir / "a.bin") + " " +
                                                                 std::to_string(channels) + " 700"));
    }
}
