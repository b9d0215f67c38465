/*
 * Checks the BC1 block encoder, and the BC3 encoder built around it, against expected tables and
 * against properties of the format. Small helpers build a 64-byte RGBA block, encode it and take
 * the 8 output bytes apart into two 565 colours and 32 bits of codes. The encoder needs its
 * tables, so each test that encodes or loads a block calls init_encoder first. A recurring rule is
 * that colour 0 must pack strictly larger than colour 1, since BC1 reads any other order as
 * three-colour mode.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc1_search.h"
#include "cook/codec/bc3_block.h"
#include "cook/support/bc_test_support.h"

namespace {

#include "cook/bc_expected.inc"

using Bytes8 = std::array<std::uint8_t, 8>;

bc_test::Block solid_block(int r, int g, int b)
{
    bc_test::Block px(64);
    for (int i = 0; i < 16; ++i) {
        px[i * 4] = static_cast<std::uint8_t>(r);
        px[i * 4 + 1] = static_cast<std::uint8_t>(g);
        px[i * 4 + 2] = static_cast<std::uint8_t>(b);
        // Alpha varies: BC1 ignores it, so the block stays solid.
        px[i * 4 + 3] = static_cast<std::uint8_t>(i * 16);
    }
    return px;
}

// The defaults give a plain four-colour encode. A non-null fixed points to 16 selectors, one for
// each pixel, that the encoder has to keep.
Bytes8 encode(std::uint32_t level, const bc_test::Block& px, bool three = false, bool black = false,
              const std::uint8_t* fixed = nullptr)
{
    Bytes8 out{};
    bc1_encode_block(level, out.data(), px.data(), three, black, fixed);
    return out;
}

// The endpoints are stored low byte first: bytes 0xfe, 0xff give 0xfffe.
std::uint16_t colour0(const Bytes8& b)
{
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint16_t colour1(const Bytes8& b)
{
    return static_cast<std::uint16_t>(b[2] | (b[3] << 8));
}

// Two bits for each pixel, pixel 0 in the lowest. The top byte is widened before the shift,
// because shifting it by 24 as an int could run into the sign bit.
std::uint32_t codes(const Bytes8& b)
{
    return b[4] | (b[5] << 8) | (b[6] << 16) | (static_cast<std::uint32_t>(b[7]) << 24);
}

TEST(Bc1Encode, SolidBlocksComeFromTheMatchTables)
{
    bc_test::init_encoder();
    int equal = 0;
    int first_larger = 0;
    int second_larger = 0;
    for (const ExpectedSolid& e : kExpectedSolid) {
        const auto px = solid_block(e.rgb[0], e.rgb[1], e.rgb[2]);
        const Bytes8 four(std::to_array(e.four));
        const Bytes8 three(std::to_array(e.three));
        // Levels 0-4 ignore the options; the fast and full searches share the rule.
        for (std::uint32_t level : {0u, 2u, 4u, 5u, 10u, 18u}) {
            EXPECT_EQ(encode(level, px), four)
                << int(e.rgb[0]) << " " << int(e.rgb[1]) << " " << int(e.rgb[2]) << " level " << level;
        }
        // Either option alone is enough to switch a solid block to the three-colour result from
        // level 5 on.
        for (std::uint32_t level : {5u, 10u, 19u}) {
            EXPECT_EQ(encode(level, px, true, false), three) << int(e.rgb[0]) << " level " << level;
            EXPECT_EQ(encode(level, px, false, true), three) << int(e.rgb[0]) << " level " << level;
        }
        // Level 2 ignores both options, so the four-colour bytes come back even with both set.
        EXPECT_EQ(encode(2, px, true, true), four);
        // A solid block repeats one code 16 times, so the whole word shows the branch taken:
        // 0x55555555 is code 1 everywhere, 0xaaaaaaaa code 2 and 0xffffffff code 3.
        const std::uint32_t c = codes(four);
        equal += (c == 0 || c == 0x55555555u) ? 1 : 0;
        first_larger += c == 0xaaaaaaaau ? 1 : 0;
        second_larger += c == 0xffffffffu ? 1 : 0;
    }
    // The table covers every branch of the rule.
    EXPECT_GT(equal, 0);
    EXPECT_GT(first_larger, 0);
    EXPECT_GT(second_larger, 0);
}

TEST(Bc1Encode, SolidRuleCases)
{
    // Both colours have equal endpoints, which have to be pulled apart to stay in four-colour
    // mode. Black cannot lower colour 1 below 0, so colour 0 is raised to 1 and code 1 picks the
    // untouched black; white lowers colour 1 and uses code 0.
    bc_test::init_encoder();
    // Pure black: 1, 0 and codes 1.
    EXPECT_EQ(encode(10, solid_block(0, 0, 0)), (Bytes8{1, 0, 0, 0, 0x55, 0x55, 0x55, 0x55}));
    // White: both columns pack to 0xffff, so colour1 is one less and every code 0.
    EXPECT_EQ(encode(10, solid_block(255, 255, 255)), (Bytes8{0xff, 0xff, 0xfe, 0xff, 0, 0, 0, 0}));
}

TEST(Bc1Encode, GreyRuleChoosesTheInitialEndpoints)
{
    bc_test::init_encoder();
    struct Case {
        std::vector<int> values; // grey levels, pixel 0 first, the rest repeat the last
        int e0;                  // grey level quantised for endpoint 0
        int e1;
    };
    const Case cases[] = {
        {{101, 100}, 101, 101}, // red range 1: both from the first pixel
        {{100, 101}, 100, 100},
        {{100, 102}, 100, 102}, // wider: minimum and maximum
        {{200, 7, 90}, 7, 200},
    };
    for (const Case& c : cases) {
        bc_test::Block px(64, 255);
        for (int i = 0; i < 16; ++i) {
            // Past the end of the list the last value repeats: {200, 7, 90} gives 200, 7 and then
            // fourteen pixels of 90. Its minimum 7 goes to endpoint 0 and its maximum 200 to
            // endpoint 1, whatever the pixel order.
            const int v = c.values[std::min<std::size_t>(i, c.values.size() - 1)];
            px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = static_cast<std::uint8_t>(v);
        }
        // A grey block must give the same endpoints for each of these flag values, so the grey
        // rule comes before whatever the flags select.
        for (std::uint32_t flags : {0x6u, 0x8000u, 0x200u, 0x40u}) {
            Bc1BlockState state;
            bc1_load_block(state, px.data(), flags, nullptr);
            EXPECT_TRUE(state.grey);
            Rgb565 e0;
            Rgb565 e1;
            bc1_initial_endpoints(state, flags, e0, e1);
            // The table has two columns: the first serves red and blue with their 5 bits, the
            // second green with its 6.
            const Rgb565 want0{kExpectedQuantise[c.e0][0], kExpectedQuantise[c.e0][1],
                               kExpectedQuantise[c.e0][0]};
            const Rgb565 want1{kExpectedQuantise[c.e1][0], kExpectedQuantise[c.e1][1],
                               kExpectedQuantise[c.e1][0]};
            EXPECT_EQ(e0, want0) << c.values[0] << " flags " << flags;
            EXPECT_EQ(e1, want1) << c.values[0] << " flags " << flags;
        }
    }
}

TEST(Bc1Encode, QuantiseRoundsLikeTheModel)
{
    // Covers each 8-bit value, so a rounding slip at a single step shows up.
    for (int v = 0; v < 256; ++v) {
        const Rgb565 q = bc1_quantise(v, v, v);
        EXPECT_EQ(q[0], kExpectedQuantise[v][0]) << v;
        EXPECT_EQ(q[1], kExpectedQuantise[v][1]) << v;
        EXPECT_EQ(q[2], kExpectedQuantise[v][0]) << v;
    }
}

TEST(Bc1Encode, InsetIntegerEndpointsFollowTheCovariance)
{
    bc_test::init_encoder();
    // Red falls as blue rises: endpoint 0 takes the high red corner.
    bc_test::Block px(64, 255);
    // Over the block red runs from 240 down to 60, green from 50 up to 110 and blue from 10 up to
    // 220. Green and blue move against red, so endpoint 0 joins red's high end with their low
    // ends.
    for (int i = 0; i < 16; ++i) {
        px[i * 4] = static_cast<std::uint8_t>(240 - i * 12);
        px[i * 4 + 1] = static_cast<std::uint8_t>(50 + i * 4);
        px[i * 4 + 2] = static_cast<std::uint8_t>(10 + i * 14);
    }
    Bc1BlockState state;
    bc1_load_block(state, px.data(), kBc1InsetInteger, nullptr);
    Rgb565 e0;
    Rgb565 e1;
    bc1_initial_endpoints(state, kBc1InsetInteger, e0, e1);
    // Ranges 180, 60 and 210: insets 10, 3 and 12.
    EXPECT_EQ(e0, bc1_quantise(240 - 10, 50 + 3, 10 + 12));
    // The other corner, moved inwards by the same insets: red 60 + 10, green 110 - 3, blue 220 -
    // 12.
    EXPECT_EQ(e1, bc1_quantise(60 + 10, 110 - 3, 220 - 12));
}

TEST(Bc1Encode, TwoColoursOfOneQuantisedValueUseTheEqualEndpointRule)
{
    bc_test::init_encoder();
    // a is exactly representable and no palette holds b's red beside a's, so equal
    // endpoints at a are the best encoding.
    const int a[3] = {99, 48, 206};
    const int b[3] = {100, 48, 206};
    // The premise of the test: the two colours differ by one in red and still share a 565 value,
    // so the block is not solid yet has a single quantised colour.
    ASSERT_EQ(bc1_quantise(a[0], a[1], a[2]), bc1_quantise(b[0], b[1], b[2]));
    bc_test::Block px(64, 255);
    for (int i = 0; i < 16; ++i) {
        // Pixels 0, 3, 6, 9, 12 and 15 take b, the other ten take a.
        const int* c = (i % 3 == 0) ? b : a;
        for (int ch = 0; ch < 3; ++ch) {
            px[i * 4 + ch] = static_cast<std::uint8_t>(c[ch]);
        }
    }
    const Bytes8 out = encode(10, px);
    EXPECT_GT(colour0(out), colour1(out));
    EXPECT_EQ(colour0(out), pack_565(bc1_quantise(a[0], a[1], a[2])));
    // Colour a quantises to 12, 12, 25 and packs to 24985, so colour 1 becomes 24984. That keeps
    // four-colour mode, and since every code is 0 the lowered endpoint is never shown.
    EXPECT_EQ(colour1(out), colour0(out) - 1);
    EXPECT_EQ(codes(out), 0u);
}

TEST(Bc1Encode, PackingKeepsEachPixelOnItsEndpointEitherWayRound)
{
    bc_test::init_encoder();
    // Fixed selectors put the first colour's pixels at endpoint 0 and the second's at
    // endpoint 1; whichever endpoint packs larger, decoding gives each pixel its colour.
    struct Case {
        int a[3];
        int b[3];
    };
    // The first case packs larger at endpoint 0 because of its red; in the other two the second
    // colour packs larger, so the encoder has to swap the endpoints and change the codes with
    // them.
    const Case cases[] = {
        {{248, 8, 8}, {8, 248, 8}}, {{8, 8, 248}, {248, 252, 8}}, {{0, 0, 0}, {255, 255, 255}}};
    for (const Case& c : cases) {
        bc_test::Block px(64, 255);
        std::uint8_t fixed[16];
        for (int i = 0; i < 16; ++i) {
            const int* colour = (i & 1) ? c.b : c.a;
            // Selectors are linear positions between the endpoints: 0 is endpoint 0, 3 is endpoint
            // 1, and 1 and 2 lie between.
            fixed[i] = (i & 1) ? 3 : 0;
            for (int ch = 0; ch < 3; ++ch) {
                px[i * 4 + ch] = static_cast<std::uint8_t>(colour[ch]);
            }
        }
        for (std::uint32_t level : {2u, 10u}) {
            const Bytes8 out = encode(level, px, false, false, fixed);
            EXPECT_GT(colour0(out), colour1(out));
            std::uint8_t decoded[64];
            bc1_decode_block(out.data(), decoded, true, 0);
            for (int i = 0; i < 16; ++i) {
                const int* colour = (i & 1) ? c.b : c.a;
                // Decoding can return no more than the 565 precision, so the expected colour is
                // quantised and expanded again rather than the input itself.
                const Rgb8 want = expand_565(bc1_quantise(colour[0], colour[1], colour[2]));
                for (int ch = 0; ch < 3; ++ch) {
                    EXPECT_EQ(decoded[i * 4 + ch], want[ch]) << "pixel " << i << " level " << level;
                }
            }
        }
    }
}

TEST(Bc1Encode, FixedSelectorsAreKept)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(60, 7);
    std::uint8_t fixed[16];
    for (int i = 0; i < 16; ++i) {
        // Gives 0, 3, 2, 1 repeating, so each selector appears four times in the block.
        fixed[i] = static_cast<std::uint8_t>((i * 7) % 4);
    }
    for (const auto& px : blocks) {
        for (std::uint32_t level : {2u, 10u, 18u}) {
            const Bytes8 out = encode(level, px, false, false, fixed);
            const std::uint16_t c0 = colour0(out);
            const std::uint16_t c1 = colour1(out);
            ASSERT_GT(c0, c1);
            bool all_same = true;
            for (int i = 0; i < 16; ++i) {
                // Alpha is left out, because a block whose colour is constant counts as solid
                // whatever its alpha.
                all_same = all_same && px[i * 4] == px[0] && px[i * 4 + 1] == px[1] && px[i * 4 + 2] == px[2];
            }
            // Solid blocks take their codes from the match tables, so the fixed selectors do not
            // show in them.
            if (all_same) {
                continue;
            }
            // Codes follow the fixed linear selectors (flipped when the endpoints swapped),
            // unless both endpoints packed equal.
            const std::uint32_t c = codes(out);
            if (c == 0 || c == 0x55555555u) {
                continue;
            }
            // Turns a linear selector into the BC1 code: the ends are codes 0 and 1, the point a
            // third of the way is code 2 and the one at two thirds is code 3.
            static constexpr int kCode[4] = {0, 2, 3, 1};
            int flips = -1;
            for (int i = 0; i < 16; ++i) {
                const int code = (c >> (2 * i)) & 3;
                // Swapping the endpoints exchanges codes 0 with 1 and 2 with 3, which flips just
                // the low bit. Selector 1, for example, is code 2 normally and 3 after a swap, so
                // the xor gives 0 or 1; anything else means the selector was changed.
                const int flip = code ^ kCode[fixed[i]];
                ASSERT_TRUE(flip == 0 || flip == 1);
                if (flips < 0) {
                    flips = flip;
                }
                // A swap concerns the whole block, so the flip found at pixel 0 has to hold for
                // the other fifteen.
                ASSERT_EQ(flip, flips);
            }
        }
    }
}

TEST(Bc3Encode, AlphaHalfAndFourColourHalf)
{
    bc_test::init_encoder();
    const auto blocks = bc_test::make_blocks(600, 11);
    for (const auto& px : blocks) {
        std::uint8_t out[16];
        bc3_encode_block(10, out, px.data());
        // Bytes 0 and 1 are the alpha endpoints. Equal values are allowed here, unlike for the
        // colour endpoints in bytes 8 to 11, which are checked with a strict comparison below.
        EXPECT_GE(out[0], out[1]);
        Bytes8 colour{};
        bc1_encode_block(10, colour.data(), px.data(), false, false, nullptr);
        // The second half must be byte for byte what BC1 gives with both three-colour options off.
        EXPECT_TRUE(std::equal(colour.begin(), colour.end(), out + 8));
        const std::uint16_t c0 = static_cast<std::uint16_t>(out[8] | (out[9] << 8));
        const std::uint16_t c1 = static_cast<std::uint16_t>(out[10] | (out[11] << 8));
        EXPECT_GT(c0, c1);
        // The flag form clears the three-colour bits of the colour half.
        std::uint8_t flagged[16];
        // Both three-colour flags are passed on purpose; the output still has to equal the plain
        // level 10 result.
        bc3_encode_block_flags(flagged, px.data(), 0x6 | kBc1ThreeColor | kBc1BlackForDark, 20);
        EXPECT_TRUE(std::equal(out, out + 16, flagged));
    }
    // A constant alpha: both endpoints that value, codes 0.
    auto px = solid_block(10, 20, 30);
    // Replaces the varying alpha that solid_block writes.
    for (int i = 0; i < 16; ++i) {
        px[i * 4 + 3] = 77;
    }
    std::uint8_t out[16];
    bc3_encode_block(10, out, px.data());
    const std::uint8_t want[8] = {77, 77, 0, 0, 0, 0, 0, 0};
    // Compares the alpha half alone: the two endpoints and six bytes of codes.
    EXPECT_TRUE(std::equal(want, want + 8, out));
}

} // namespace
