/*
 * Tests the BC4 encoders, fast and high quality, and the BC5 encoders that join two BC4 blocks.
 * Values are encoded, the endpoints or 3-bit codes are read back from the bytes, and the error
 * returned by the high-quality encoder is compared with the error measured after decoding. The
 * fast encoder is checked against stored model blocks and then serves as a ceiling for the other's
 * error. Here the order of the two endpoints matters throughout, as it selects the eight-value or
 * six-value form.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cook/codec/bc4_block.h"
#include "cook/codec/bc5_block.h"
#include "cook/support/bc_test_support.h"

namespace {

#include "cook/bc_expected.inc"

// The largest total is 16 * 255 * 255 = 1040400, well within 32 bits.
std::uint32_t squared_error(const std::uint8_t* a, const std::uint8_t* b)
{
    std::uint32_t total = 0;
    for (int i = 0; i < 16; ++i) {
        const int d = a[i] - b[i];
        total += static_cast<std::uint32_t>(d * d);
    }
    return total;
}

// The 16 codes fill bytes 2 to 7 as one 48-bit number, lowest byte first. They are joined before
// shifting because codes cross byte borders: pixel 2 uses bits 6 to 8, in two different bytes.
int bc4_code_of(const std::uint8_t* block, int i)
{
    std::uint64_t bits = 0;
    for (int k = 0; k < 6; ++k) {
        bits |= static_cast<std::uint64_t>(block[2 + k]) << (8 * k);
    }
    return static_cast<int>((bits >> (3 * i)) & 7);
}

TEST(Bc4Encode, FastBlocksEqualTheModel)
{
    for (const ExpectedBc4& e : kExpectedBc4Fast) {
        std::uint8_t out[8];
        bc4_encode_block(out, e.values, 1);
        EXPECT_TRUE(std::equal(out, out + 8, e.block)) << int(e.values[0]) << " " << int(e.values[1]);
        // The same values at a stride.
        std::uint8_t spread[64] = {};
        for (int i = 0; i < 16; ++i) {
            // The other three channels stay zero, so reading at a wrong offset or stride would
            // change the block.
            spread[i * 4 + 2] = e.values[i];
        }
        std::uint8_t strided[8];
        bc4_encode_block(strided, spread + 2, 4);
        EXPECT_TRUE(std::equal(out, out + 8, strided));
    }
}

TEST(Bc4Encode, ConstantFastBlockHasEqualEndpointsAndCodesZero)
{
    for (int v : {0, 1, 128, 255}) {
        std::uint8_t values[16];
        std::fill(values, values + 16, static_cast<std::uint8_t>(v));
        std::uint8_t out[8];
        bc4_encode_block(out, values, 1);
        // Equal endpoints select the six-value form, in which code 0 is still the first endpoint,
        // so all-zero codes decode to v.
        const std::uint8_t want[8] = {
            static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), 0, 0, 0, 0, 0, 0};
        EXPECT_TRUE(std::equal(out, out + 8, want)) << v;
    }
}

TEST(Bc4EncodeHq, ConstantBlocksInEachMode)
{
    struct Case {
        int value;
        int modes;
        std::uint8_t e0;
        std::uint8_t e1;
        int code;
    };
    // The eight-value form needs e0 > e1, so a constant block needs a second, unused endpoint: 77
    // pairs with 76. Nothing lies below 0, so there the pair is 1 and 0 and the pixels take code
    // 1. The six-value form allows equal endpoints.
    const Case cases[] = {
        {77, kBc4EightValues, 77, 76, 0}, {77, kBc4SixValues, 77, 77, 0}, {77, 3, 77, 77, 0},
        {0, kBc4EightValues, 1, 0, 1},    {0, kBc4SixValues, 0, 0, 0},    {255, kBc4EightValues, 255, 254, 0},
    };
    for (const Case& c : cases) {
        std::uint8_t values[16];
        std::fill(values, values + 16, static_cast<std::uint8_t>(c.value));
        std::uint8_t out[8];
        EXPECT_EQ(bc4_encode_block_hq(out, values, 1, 2, c.modes, nullptr), 0u);
        EXPECT_EQ(out[0], c.e0);
        EXPECT_EQ(out[1], c.e1);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(bc4_code_of(out, i), c.code);
        }
        std::uint8_t decoded[16];
        bc4_decode_block(out, decoded, 1);
        EXPECT_EQ(squared_error(decoded, values), 0u);
    }
}

TEST(Bc4EncodeHq, RadiusZeroEightValuesTriesOnlyHiLo)
{
    std::mt19937 rng(4);
    for (int n = 0; n < 500; ++n) {
        std::uint8_t values[16];
        for (auto& v : values) {
            // Yields 0 to 250. The two values set below then fix the minimum and maximum whatever
            // the generator gives.
            v = static_cast<std::uint8_t>(rng() % 251);
        }
        values[3] = 0;
        values[9] = 250;
        std::uint8_t out[8];
        const std::uint32_t err = bc4_encode_block_hq(out, values, 1, 0, kBc4EightValues, nullptr);
        // With radius 0 the search may not move off the extremes, so the endpoints are exactly the
        // maximum and then the minimum, in eight-value order.
        EXPECT_EQ(out[0], 250);
        EXPECT_EQ(out[1], 0);
        std::uint8_t decoded[16];
        bc4_decode_block(out, decoded, 1);
        EXPECT_EQ(squared_error(decoded, values), err);
    }
}

TEST(Bc4EncodeHq, SixValueFormCanUseZeroAnd255)
{
    // Mostly mid-range values with a few at the extremes: the six-value form keeps its
    // endpoints tight and sends the extremes to codes 6 and 7.
    std::uint8_t values[16] = {0, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152, 255};
    std::uint8_t out[8];
    bc4_encode_block_hq(out, values, 1, 100, kBc4SixValues, nullptr);
    // Only with e0 <= e1 does a decoder read codes 6 and 7 as 0 and 255, so the order is checked
    // before the codes.
    EXPECT_LE(out[0], out[1]);
    EXPECT_EQ(bc4_code_of(out, 0), 6);
    EXPECT_EQ(bc4_code_of(out, 15), 7);
}

TEST(Bc4EncodeHq, NoModeWritesNothing)
{
    std::uint8_t values[16] = {1, 2, 3};
    std::uint8_t out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // With no form allowed the result is the largest 32-bit value, which no real block error
    // reaches, and the output keeps its old bytes. A caller has to look at the result before using
    // the block.
    EXPECT_EQ(bc4_encode_block_hq(out, values, 1, 1, 0, nullptr), 0xffffffffu);
    for (std::uint8_t b : out) {
        EXPECT_EQ(b, 9);
    }
}

TEST(Bc4EncodeHq, FixedCodesAreUsed)
{
    std::uint8_t values[16];
    std::uint8_t fixed[16];
    for (int i = 0; i < 16; ++i) {
        values[i] = static_cast<std::uint8_t>(20 + i * 10);
        // Each of the eight codes is forced on two pixels, so the encoder can only choose
        // endpoints and form, even where another code would fit better.
        fixed[i] = static_cast<std::uint8_t>(i % 8);
    }
    std::uint8_t out[8];
    const std::uint32_t err = bc4_encode_block_hq(out, values, 1, 3, 3, fixed);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(bc4_code_of(out, i), fixed[i]);
    }
    std::uint8_t decoded[16];
    bc4_decode_block(out, decoded, 1);
    // The returned error must be that of the forced codes, not of the best ones.
    EXPECT_EQ(squared_error(decoded, values), err);
}

TEST(Bc4EncodeHq, ErrorMatchesOurDecoderAndPillowAndBeatsTheFastBlock)
{
    std::mt19937 rng(44);
    std::vector<std::uint8_t> blocks;
    std::vector<std::uint8_t> sources;
    std::vector<std::uint32_t> errors;
    for (int n = 0; n < 400; ++n) {
        std::uint8_t values[16];
        const int lo = static_cast<int>(rng() % 200);
        const int span = 1 + static_cast<int>(rng() % 56);
        for (auto& v : values) {
            // lo is at most 199 and the added part at most 55, so the sum stays at or below 254
            // and the cast loses nothing. A span of 1 makes a constant block.
            v = static_cast<std::uint8_t>(lo + static_cast<int>(rng() % static_cast<unsigned>(span)));
        }
        const int radius = n % 3;
        // Radius and modes both follow n % 3, so three pairs are tried: (0, 1), (1, 2) and (2, 3).
        const int modes = 1 + n % 3;
        std::uint8_t out[8];
        const std::uint32_t err = bc4_encode_block_hq(out, values, 1, radius, modes, nullptr);
        std::uint8_t decoded[16];
        bc4_decode_block(out, decoded, 1);
        ASSERT_EQ(squared_error(decoded, values), err);
        // The fast block is a fair ceiling only when the search may use the eight-value form; a
        // search held to six values could do worse.
        if (modes & kBc4EightValues) {
            std::uint8_t fast[8];
            bc4_encode_block(fast, values, 1);
            std::uint8_t fast_decoded[16];
            bc4_decode_block(fast, fast_decoded, 1);
            EXPECT_LE(err, squared_error(fast_decoded, values));
        }
        blocks.insert(blocks.end(), out, out + 8);
        sources.insert(sources.end(), values, values + 16);
        errors.push_back(err);
    }
    std::vector<std::uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(bc_test::pillow_decode(4, blocks, pixels, error)) << error;
    // Pillow returns one byte per pixel for BC4, so each block takes 16 bytes, as in sources. The
    // indexing below relies on that.
    ASSERT_EQ(pixels.size(), sources.size());
    for (std::size_t n = 0; n < errors.size(); ++n) {
        EXPECT_EQ(squared_error(&pixels[n * 16], &sources[n * 16]), errors[n]) << "block " << n;
    }
}

// A BC5 block is two independent BC4 blocks: bytes 0 to 7 for the first channel offset and 8 to 15
// for the second.
TEST(Bc5Encode, TwoChannelsAtTheirOffsets)
{
    const auto blocks = bc_test::make_blocks(50, 5);
    for (const auto& px : blocks) {
        std::uint8_t out[16];
        bc5_encode_block(out, px.data(), 0, 1, 4);
        std::uint8_t red[8];
        std::uint8_t green[8];
        bc4_encode_block(red, px.data(), 4);
        bc4_encode_block(green, px.data() + 1, 4);
        EXPECT_TRUE(std::equal(red, red + 8, out));
        EXPECT_TRUE(std::equal(green, green + 8, out + 8));
        std::uint8_t hq[16];
        // Asks for channel 2 and then channel 0, so an encoder that ignored the offsets, or always
        // put the lower one first, would fail.
        bc5_encode_block_hq(hq, px.data(), 2, 0, 4, 1, 3);
        bc4_encode_block_hq(red, px.data() + 2, 4, 1, 3, nullptr);
        bc4_encode_block_hq(green, px.data(), 4, 1, 3, nullptr);
        EXPECT_TRUE(std::equal(red, red + 8, hq));
        EXPECT_TRUE(std::equal(green, green + 8, hq + 8));
    }
}

} // namespace
