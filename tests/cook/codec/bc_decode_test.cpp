/*
 * Checks the BC1, BC3, BC4 and BC5 block decoders against other decoders and a table of expected
 * palettes. `random_blocks` makes seeded input, which Pillow decodes in one batch and the decoder
 * under test one block at a time; BC1 and BC3 are also compared with squish. The comparisons are
 * exact, byte for byte. Small handmade blocks cover what the random ones do not settle, such as an
 * untouched fourth byte and a three-colour half inside BC3.
 */
#include <gtest/gtest.h>

#include <squish.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc3_block.h"
#include "cook/codec/bc4_block.h"
#include "cook/codec/bc5_block.h"
#include "cook/support/bc_test_support.h"

namespace {

#include "cook/bc_expected.inc"

constexpr int kBlocks = 10000;

// Random blocks of a size; for BC1 colour halves (at colour_at) half are forced to each
// colour order.
std::vector<std::uint8_t> random_blocks(int size, int colour_at, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> blocks(static_cast<std::size_t>(kBlocks * size));
    for (auto& b : blocks) {
        b = static_cast<std::uint8_t>(rng());
    }
    // A negative offset means that the format has no colour half, as with BC4 and BC5, and leaves
    // the bytes as drawn.
    if (colour_at >= 0) {
        for (int n = 0; n < kBlocks; ++n) {
            std::uint8_t* c = &blocks[static_cast<std::size_t>(n * size + colour_at)];
            const int c0 = c[0] | (c[1] << 8);
            const int c1 = c[2] | (c[3] << 8);
            // Even blocks are to have colour0 above colour1, which selects the four-colour
            // palette, and odd blocks the reverse. Callers rely on this parity to pick one kind.
            const bool want_four = n % 2 == 0;
            // Equal colours cannot be put in either order, so they stay and read as three-colour.
            // Otherwise both bytes of each colour move together, which keeps the 16-bit values
            // whole.
            if ((c0 > c1) != want_four && c0 != c1) {
                std::swap(c[0], c[2]);
                std::swap(c[1], c[3]);
            }
        }
    }
    return blocks;
}

// Each expected entry holds one block and a 16-byte palette, four RGBA colours, for each of the
// four flavours. The flavour may change the colours but not the kind of palette: the result is
// true whenever colour0 is not above colour1, equality included.
TEST(Bc1Decode, PalettesEqualTheModelForEveryFlavour)
{
    for (const ExpectedPalette& e : kExpectedPalettes) {
        for (int flavour = 0; flavour < 4; ++flavour) {
            std::uint8_t palette[16];
            const bool three = bc1_decode_palette(e.block, palette, flavour);
            const int c0 = e.block[0] | (e.block[1] << 8);
            const int c1 = e.block[2] | (e.block[3] << 8);
            EXPECT_EQ(three, c1 >= c0);
            EXPECT_TRUE(std::equal(palette, palette + 16, e.palette[flavour]))
                << "flavour " << flavour << " colours " << c0 << " " << c1;
        }
    }
}

TEST(Bc1Decode, AgreesWithPillowAndSquish)
{
    const auto blocks = random_blocks(8, 0, 1);
    std::vector<std::uint8_t> pillow;
    std::string error;
    ASSERT_TRUE(bc_test::pillow_decode(1, blocks, pillow, error)) << error;
    ASSERT_EQ(pillow.size(), static_cast<std::size_t>(kBlocks * 64));
    int three = 0;
    for (int n = 0; n < kBlocks; ++n) {
        const std::uint8_t* block = &blocks[static_cast<std::size_t>(n * 8)];
        std::uint8_t ours[64];
        // For BC1, true means that the block used the three-colour palette.
        three += bc1_decode_block(block, ours, true, 0) ? 1 : 0;
        std::uint8_t squished[64];
        squish::Decompress(squished, block, squish::kDxt1);
        ASSERT_TRUE(std::equal(ours, ours + 64, &pillow[static_cast<std::size_t>(n * 64)])) << "block " << n;
        ASSERT_TRUE(std::equal(ours, ours + 64, squished)) << "block " << n;
    }
    // About half of the blocks are forced to each order, so the count should be near 5000. The
    // bounds of 3333 and 6666 show that both palettes were really compared.
    EXPECT_GT(three, kBlocks / 3);
    EXPECT_LT(three, 2 * kBlocks / 3);
}

TEST(Bc1Decode, WithoutAlphaKeepsTheFourthByte)
{
    const std::uint8_t block[8] = {0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}; // three-colour, all black
    std::uint8_t out[64];
    // Gives every byte its own starting value, so a fourth byte that was written, even with 0 or
    // 255, differs from the i * 4 + 3 expected below.
    for (int i = 0; i < 64; ++i) {
        out[i] = static_cast<std::uint8_t>(i);
    }
    EXPECT_TRUE(bc1_decode_block(block, out, false, 0));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(out[i * 4], 0);
        EXPECT_EQ(out[i * 4 + 3], i * 4 + 3);
    }
    // The same block with alpha wanted: code 3 of a three-colour palette is transparent black, so
    // the fourth byte now becomes 0.
    EXPECT_TRUE(bc1_decode_block(block, out, true, 0));
    EXPECT_EQ(out[3], 0);
}

// The decoder under test reads a BC3 colour half by its colour order, as the next test shows, so
// agreement is asked for on four-colour halves alone.
TEST(Bc3Decode, FourColourHalvesAgreeWithPillowAndSquish)
{
    const auto blocks = random_blocks(16, 8, 3);
    std::vector<std::uint8_t> four;
    // Steps over the odd blocks, whose colours were put in three-colour order; 5000 blocks remain.
    for (int n = 0; n < kBlocks; n += 2) {
        four.insert(four.end(), blocks.begin() + n * 16, blocks.begin() + n * 16 + 16);
    }
    std::vector<std::uint8_t> pillow;
    std::string error;
    ASSERT_TRUE(bc_test::pillow_decode(3, four, pillow, error)) << error;
    const int count = static_cast<int>(four.size() / 16);
    ASSERT_EQ(pillow.size(), static_cast<std::size_t>(count * 64));
    for (int n = 0; n < count; ++n) {
        const std::uint8_t* block = &four[static_cast<std::size_t>(n * 16)];
        std::uint8_t ours[64];
        // True means four-colour here, the opposite sense to `bc1_decode_block`.
        EXPECT_TRUE(bc3_decode_block(block, ours, 0));
        std::uint8_t squished[64];
        squish::Decompress(squished, block, squish::kDxt5);
        ASSERT_TRUE(std::equal(ours, ours + 64, &pillow[static_cast<std::size_t>(n * 64)])) << "block " << n;
        ASSERT_TRUE(std::equal(ours, ours + 64, squished)) << "block " << n;
    }
}

// Both colours are the same pure blue. A four-colour reading would give blue for code 3 as well,
// so the zero in the blue channel is what proves the three-colour palette. Alpha endpoint 200 with
// all codes 0 must replace the transparency that code 3 has in BC1.
TEST(Bc3Decode, ThreeColourHalfReadsBlackThenTakesItsAlpha)
{
    // colour0 <= colour1: a three-colour palette, code 3 black, alpha from the alpha half.
    const std::uint8_t block[16] = {200,  100,  0,    0,    0,    0,    0,    0,
                                    0x1f, 0x00, 0x1f, 0x00, 0xff, 0xff, 0xff, 0xff};
    std::uint8_t out[64];
    EXPECT_FALSE(bc3_decode_block(block, out, 0));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(out[i * 4], 0);
        EXPECT_EQ(out[i * 4 + 2], 0);
        EXPECT_EQ(out[i * 4 + 3], 200);
    }
}

// BC4 has two palettes as well: with the first endpoint above the second it interpolates eight
// values, otherwise six plus 0 and 255. Random endpoints give both kinds about equally often, so
// no order is forced.
TEST(Bc4Decode, BothPalettesAgreeWithPillow)
{
    const auto blocks = random_blocks(8, -1, 4);
    std::vector<std::uint8_t> pillow;
    std::string error;
    ASSERT_TRUE(bc_test::pillow_decode(4, blocks, pillow, error)) << error;
    ASSERT_EQ(pillow.size(), static_cast<std::size_t>(kBlocks * 16));
    int six = 0;
    for (int n = 0; n < kBlocks; ++n) {
        const std::uint8_t* block = &blocks[static_cast<std::size_t>(n * 8)];
        six += block[0] <= block[1] ? 1 : 0;
        // Decodes with a step of 2 into a zeroed buffer, so the bytes in between show whether the
        // decoder writes outside its own channel.
        std::uint8_t ours[32] = {};
        bc4_decode_block(block, ours, 2);
        for (int i = 0; i < 16; ++i) {
            ASSERT_EQ(ours[i * 2], pillow[static_cast<std::size_t>(n * 16 + i)])
                << "block " << n << " pixel " << i;
            ASSERT_EQ(ours[i * 2 + 1], 0);
        }
    }
    // Shows that the six-value palette had a fair share of the blocks.
    EXPECT_GT(six, kBlocks / 3);
}

TEST(Bc5Decode, PairsAgreeWithPillow)
{
    const auto blocks = random_blocks(16, -1, 5);
    std::vector<std::uint8_t> pillow;
    std::string error;
    ASSERT_TRUE(bc_test::pillow_decode(5, blocks, pillow, error)) << error;
    ASSERT_EQ(pillow.size(), static_cast<std::size_t>(kBlocks * 48));
    for (int n = 0; n < kBlocks; ++n) {
        const std::uint8_t* block = &blocks[static_cast<std::size_t>(n * 16)];
        std::uint8_t ours[64] = {};
        // Puts the first channel at byte 0 and the second at byte 1 of each 4-byte pixel. Pillow
        // returns three bytes per pixel, so the two buffers are walked with different steps and
        // its third byte is not compared.
        bc5_decode_block(block, ours, 0, 1, 4);
        for (int i = 0; i < 16; ++i) {
            const std::uint8_t* p = &pillow[static_cast<std::size_t>(n * 48 + i * 3)];
            ASSERT_EQ(ours[i * 4], p[0]) << "block " << n << " pixel " << i;
            ASSERT_EQ(ours[i * 4 + 1], p[1]) << "block " << n << " pixel " << i;
        }
    }
}

} // namespace
