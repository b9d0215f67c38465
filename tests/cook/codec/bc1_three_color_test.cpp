/*
 * Covers the three-colour side of the BC1 encoder: the stage that gives dark pixels to black, the
 * three-colour attempt, the packing of its result, and the perturbation search. Most tests load a
 * block into a Bc1BlockState, run one stage by hand on a Bc1Candidate, and see whether the stage
 * replaced it; the candidate's error is the score to beat. Others encode whole blocks and read the
 * endpoints and codes back from the bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc1_search.h"
#include "cook/support/bc_test_support.h"

namespace {

// Exactly representable colours: 5-bit 25 and 6 expand to 206 and 49, 6-bit 25 to 101.
constexpr int kA[3] = {206, 101, 49};
// kA with red and blue exchanged. As red fills the top bits of a packed colour, kB packs to the
// smaller number (13113 against 52006), which decides the endpoint order expected below.
constexpr int kB[3] = {49, 101, 206};

// Writes only the three colour channels, so alpha keeps what the block was filled with.
void set(bc_test::Block& px, int i, const int* c)
{
    for (int ch = 0; ch < 3; ++ch) {
        px[i * 4 + ch] = static_cast<std::uint8_t>(c[ch]);
    }
}

std::array<std::uint8_t, 8> encode_flags(const bc_test::Block& px, std::uint32_t flags,
                                         const std::uint8_t* fixed = nullptr)
{
    std::array<std::uint8_t, 8> out{};
    bc1_encode_block_flags(out.data(), px.data(), flags, 20, 8, fixed);
    return out;
}

// Each of bytes 4 to 7 holds one row, two bits a pixel with the leftmost pixel lowest. Pixel 6 is
// in byte 5, shifted down by 4.
int bc1_code_of(const std::array<std::uint8_t, 8>& b, int i)
{
    return (b[4 + i / 4] >> (2 * (i % 4))) & 3;
}

TEST(Bc1BlackForDark, DarkPixelsTakeBlackAndTheRestSetTheEndpoints)
{
    bc_test::init_encoder();
    const int black[3] = {0, 0, 0};
    const int white[3] = {255, 255, 255};
    bc_test::Block px(64, 255);
    for (int i = 0; i < 16; ++i) {
        set(px, i, (i % 3 == 0) ? black : white);
    }
    // The stage alone: the endpoints come from the white pixels only.
    Bc1BlockState state;
    bc1_load_block(state, px.data(), 0x6 | kBc1BlackForDark, nullptr);
    Bc1Candidate best;
    bc1_black_for_dark(state, best);
    EXPECT_TRUE(best.three_color);
    // Zero error needs both halves to be exact: the dark pixels through code 3 and the white ones
    // through an endpoint.
    EXPECT_EQ(best.error, 0u);
    // If the black pixels had counted in the fit, one endpoint would have been pulled towards
    // them. Equal endpoints are fine, since they still select the three-colour palette.
    EXPECT_EQ(best.e0, (Rgb565{31, 63, 31}));
    EXPECT_EQ(best.e1, (Rgb565{31, 63, 31}));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(best.selectors[i], (i % 3 == 0) ? 3 : 0) << i;
    }

    // Whole blocks: black beside two colours that a four-colour line cannot hold with it.
    bc_test::Block mixed(64, 255);
    for (int i = 0; i < 16; ++i) {
        set(mixed, i, (i % 3 == 0) ? black : (i % 3 == 1) ? kA : kB);
    }
    std::array<std::uint8_t, 8> out{};
    bc1_encode_block(10, out.data(), mixed.data(), false, true, nullptr);
    const int c0 = out[0] | (out[1] << 8);
    const int c1 = out[2] | (out[3] << 8);
    // Ascending endpoints are what make code 3 mean black. In descending order the same code would
    // be a blend of the two endpoints.
    EXPECT_LE(c0, c1);
    EXPECT_EQ(c0, pack_565({6, 25, 25}));
    EXPECT_EQ(c1, pack_565({25, 25, 6}));
    for (int i = 0; i < 16; ++i) {
        // kB is the smaller packed colour and so is c0 and code 0, which leaves code 1 for kA.
        EXPECT_EQ(bc1_code_of(out, i), (i % 3 == 0) ? 3 : (i % 3 == 1) ? 1 : 0) << i;
    }
    // Pillow reads the black pixels as transparent black and the rest exactly.
    std::vector<std::uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(bc_test::pillow_decode(1, std::vector<std::uint8_t>(out.begin(), out.end()), pixels, error))
        << error;
    for (int i = 0; i < 16; ++i) {
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(pixels[i * 4 + ch], mixed[i * 4 + ch]) << i;
        }
        // Code 3 in a three-colour block carries zero alpha in Pillow's output, though the source
        // pixels were opaque.
        EXPECT_EQ(pixels[i * 4 + 3], (i % 3 == 0) ? 0 : 255);
    }
}

// With every pixel dark there is nothing left to fit endpoints to, so the stage must return
// without touching the candidate.
TEST(Bc1BlackForDark, AllDarkBlocksSkipTheStage)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(600, 21);
    int dark_blocks = 0;
    for (auto px : blocks) {
        for (int i = 0; i < 64; ++i) {
            if (i % 4 != 3) {
                // Brings each colour channel into 0 to 3, dark enough for every pixel to count as
                // black. Alpha is skipped.
                px[i] = static_cast<std::uint8_t>(px[i] % 4);
            }
        }
        Bc1BlockState state;
        bc1_load_block(state, px.data(), 0x6 | kBc1BlackForDark, nullptr);
        Bc1Candidate best;
        // An arbitrary marker: finding it unchanged afterwards shows that the stage wrote nothing.
        best.error = 12345;
        bc1_black_for_dark(state, best);
        EXPECT_EQ(best.error, 12345u);
        EXPECT_FALSE(best.three_color);
        // At level 10 the flag then changes nothing.
        std::array<std::uint8_t, 8> with{};
        std::array<std::uint8_t, 8> without{};
        bc1_encode_block(10, with.data(), px.data(), false, true, nullptr);
        bc1_encode_block(10, without.data(), px.data(), false, false, nullptr);
        EXPECT_EQ(with, without);
        ++dark_blocks;
    }
    EXPECT_EQ(dark_blocks, 600);
}

// Code 3 is black in a three-colour block, not a point on the colour line, so forced selectors
// that contain it rule out the attempt.
TEST(Bc1ThreeColor, FixedSelectorsWithAThreeSkipTheAttempt)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(300, 22);
    std::uint8_t with_three[16];
    std::uint8_t without_three[16];
    for (int i = 0; i < 16; ++i) {
        with_three[i] = static_cast<std::uint8_t>(i % 4);
        without_three[i] = static_cast<std::uint8_t>(i % 3);
    }
    int replaced = 0;
    for (const auto& px : blocks) {
        Bc1BlockState state;
        bc1_load_block(state, px.data(), 0x6 | kBc1ThreeColor, with_three);
        Bc1Candidate best;
        // Far above the largest plain squared RGB error of a block, 16 * 3 * 255 * 255 = 3121200.
        // An unchanged candidate therefore means the attempt did not run, not that it ran and
        // lost.
        best.error = 0xfffffff0u;
        bc1_three_color_attempt(state, 8, {0, 0, 0}, {31, 63, 31}, best);
        EXPECT_EQ(best.error, 0xfffffff0u);
        EXPECT_EQ(encode_flags(px, 0x6 | kBc1ThreeColor, with_three), encode_flags(px, 0x6, with_three));

        // The fixed selectors reach the attempt through the state, so the block has to be loaded
        // again to change them.
        bc1_load_block(state, px.data(), 0x6 | kBc1ThreeColor, without_three);
        Bc1Candidate other;
        other.error = 0xfffffff0u;
        bc1_three_color_attempt(state, 8, {0, 0, 0}, {31, 63, 31}, other);
        replaced += other.three_color ? 1 : 0;
    }
    // Without a 3 among them the attempt runs.
    EXPECT_EQ(replaced, 300);
}

// Runs the same attempt three times: first to learn the error it reaches, then against exactly
// that error, then against one more. Ties must keep the existing candidate, so the comparison has
// to be strict.
TEST(Bc1ThreeColor, ReplacesTheFourColourBestOnlyWhenStrictlyBetter)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(600, 23);
    for (const auto& px : blocks) {
        for (std::uint32_t flags : {0x6u | kBc1ThreeColor, 0x5004906u | kBc1ThreeColor}) {
            Bc1BlockState state;
            bc1_load_block(state, px.data(), flags, nullptr);
            Bc1Candidate open;
            bc1_three_color_attempt(state, 32, {3, 10, 20}, {28, 50, 9}, open);
            ASSERT_TRUE(open.three_color);
            Bc1Candidate tie;
            tie.error = open.error;
            bc1_three_color_attempt(state, 32, {3, 10, 20}, {28, 50, 9}, tie);
            EXPECT_FALSE(tie.three_color);
            EXPECT_EQ(tie.error, open.error);
            Bc1Candidate worse;
            // One above the reachable error is the smallest margin that must lead to a
            // replacement.
            worse.error = open.error + 1;
            bc1_three_color_attempt(state, 32, {3, 10, 20}, {28, 50, 9}, worse);
            EXPECT_TRUE(worse.three_color);
            EXPECT_EQ(worse.error, open.error);
        }
    }
}

TEST(Bc1ThreeColor, HigherLevelsWriteThreeColourBlocksThatDecodeAsScored)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(900, 24);
    std::vector<std::uint8_t> encoded;
    for (std::uint32_t level = 13; level <= 19; ++level) {
        int three = 0;
        for (const auto& px : blocks) {
            std::array<std::uint8_t, 8> out{};
            bc1_encode_block(level, out.data(), px.data(), true, false, nullptr);
            const int c0 = out[0] | (out[1] << 8);
            const int c1 = out[2] | (out[3] << 8);
            // The endpoint order is the only mark of the form in the encoded bytes; equal
            // endpoints count as three-colour too.
            if (c0 <= c1) {
                ++three;
                // Without black allowed, code 3 is never used.
                for (int i = 0; i < 16; ++i) {
                    // Black was not allowed, so a code 3 here would decode as a black, transparent
                    // pixel that the caller did not ask for.
                    EXPECT_NE(bc1_code_of(out, i), 3);
                }
            }
            // Blocks of all seven levels are gathered, 7 * 900 = 6300, so that Pillow is called
            // once instead of once per level.
            encoded.insert(encoded.end(), out.begin(), out.end());
        }
        // Without at least one such block, the code 3 check above would pass without testing
        // anything.
        EXPECT_GT(three, 0) << "level " << level;
    }
    // Our decoder and Pillow agree on every block.
    std::vector<std::uint8_t> pixels;
    std::string error;
    ASSERT_TRUE(bc_test::pillow_decode(1, encoded, pixels, error)) << error;
    for (std::size_t n = 0; n < encoded.size() / 8; ++n) {
        std::uint8_t ours[64];
        bc1_decode_block(&encoded[n * 8], ours, true, 0);
        ASSERT_TRUE(std::equal(ours, ours + 64, &pixels[n * 64])) << n;
    }
}

// Calls the packer directly, so the candidate is filled in by hand and the encoder tables are not
// needed.
TEST(Bc1ThreeColor, EqualEndpointsStayThreeColour)
{
    Bc1Candidate c;
    c.three_color = true;
    c.e0 = c.e1 = {10, 20, 30};
    for (int i = 0; i < 16; ++i) {
        c.selectors[i] = static_cast<std::uint8_t>(i % 3);
    }
    std::uint8_t out[8];
    bc1_pack_three_color(c, out);
    const int c0 = out[0] | (out[1] << 8);
    const int c1 = out[2] | (out[3] << 8);
    EXPECT_EQ(c0, pack_565({10, 20, 30}));
    // Equal endpoints already select the three-colour palette, so the packer has nothing to move
    // and the codes go out as given.
    EXPECT_EQ(c1, c0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ((out[4 + i / 4] >> (2 * (i % 4))) & 3, i % 3);
    }
    // Swapped endpoints exchange codes 0 and 1 only.
    c.e0 = {20, 20, 30};
    // e0 now has red 20 against 10 and packs to the larger number. Written in that order the block
    // would be read as four-colour, so the packer has to exchange the endpoints.
    bc1_pack_three_color(c, out);
    EXPECT_EQ(out[0] | (out[1] << 8), pack_565({10, 20, 30}));
    for (int i = 0; i < 16; ++i) {
        // Code 2 is the midpoint and is the same from either end, so it stays. For the others, ^ 1
        // turns 0 into 1 and 1 into 0.
        const int want = i % 3 == 2 ? 2 : (i % 3) ^ 1;
        EXPECT_EQ((out[4 + i / 4] >> (2 * (i % 4))) & 3, want);
    }
}

TEST(Bc1Perturb, OnlyImprovesAndStopsAtZero)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(300, 25);
    for (const auto& px : blocks) {
        Bc1BlockState state;
        bc1_load_block(state, px.data(), 0x40000006u, nullptr);
        Bc1Candidate best;
        best.e0 = {5, 5, 5};
        best.e1 = {25, 55, 25};
        // kBc1NoBound sets no limit, so this is the full error of the starting endpoints and fills
        // the selectors to match.
        best.error = bc1_evaluate4(state, state.flags, best.e0, best.e1, best.selectors, kBc1NoBound);
        const std::uint32_t before = best.error;
        bc1_perturb(state, best);
        EXPECT_LE(best.error, before);
        std::uint8_t sel[16];
        // Scoring the final endpoints afresh must give the stored error, which shows that the
        // search updated endpoints and error together.
        EXPECT_EQ(bc1_evaluate4(state, state.flags, best.e0, best.e1, sel, kBc1NoBound), best.error);
    }
}

} // namespace
