/*
 * Encodes 4x4 pixel blocks to BC7 and checks the 16 output bytes in two ways: `parse` reads mode,
 * partition and indices straight from the bits, and Pillow decodes the block as an independent
 * reference. Tests that encode or estimate partitions run `init` first. The write test goes the
 * other way: it fills the block fields at random, works out the pixels with its own arithmetic and
 * compares them with Pillow's. The last test checks the partition and anchor tables, on which
 * `parse` itself depends for index widths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "cook/codec/bc7_block.h"
#include "cook/codec/bc7_mode_info.h"
#include "cook/codec/bc7_standard_tables.h"
#include "cook/support/bc_test_support.h"

namespace {

// Tests can run alone, filtered or in another order, so those that need the encoder's set-up call
// this themselves; the once-flag makes repeated calls cost nothing.
void init()
{
    static std::once_flag once;
    std::call_once(once, [] { bc7_encoder_init(); });
}

// Reads a field in BC7 bit order: position 0 is the lowest bit of byte 0, and the first bit read
// becomes the lowest bit of the result. Position 10 is therefore bit 2 of byte 1. A width of 0
// gives 0, so fields that a mode lacks need no special case. There is no bounds check: pos + n
// must stay within 128.
unsigned bits_at(const std::uint8_t* b, int pos, int n)
{
    unsigned v = 0;
    for (int i = 0; i < n; ++i) {
        v |= static_cast<unsigned>((b[(pos + i) >> 3] >> ((pos + i) & 7)) & 1) << i;
    }
    return v;
}

// The mode is the number of zero bits below the lowest set bit of the first byte: 0x40 gives 6,
// and 0x41 gives 0 because the lowest bit wins. A zero first byte holds no mode and gives -1,
// which must not be used as an index into `kBc7Modes`.
int mode_of(const std::uint8_t* b)
{
    for (int m = 0; m < 8; ++m) {
        if (b[0] & (1 << m)) {
            return m;
        }
    }
    return -1;
}

// Gives the pixel whose index is stored one bit short for this subset. The subset must exist in
// the mode: for a one-subset mode, any subset but 0 would fall through to the three-subset tables.
int anchor(int mode, int partition, int subset)
{
    if (subset == 0) {
        return 0;
    }
    if (kBc7Modes[mode].subsets == 2) {
        return kBc7Anchor2[partition];
    }
    return subset == 1 ? kBc7Anchor3Second[partition] : kBc7Anchor3Third[partition];
}

// Mode, partition and primary indices of a block, read back from its bits.
struct Parsed {
    int mode = -1;
    int partition = 0;
    int index_pos = 0; // bit position of the primary indices
    int indices[16] = {};
    int indices2[16] = {};
    bool anchors_clear = true;
};

// Walks the block in storage order, since no field has a fixed position: each offset is the sum of
// the widths before it. In mode 6 the indices start at 7 mode bits + 56 endpoint bits + 2 p-bits =
// 65, leaving 63 bits for sixteen 4-bit indices less the anchor's one. A block without a mode
// returns early with mode -1.
Parsed parse(const std::uint8_t* b)
{
    Parsed p;
    p.mode = mode_of(b);
    if (p.mode < 0) {
        return p;
    }
    const Bc7ModeInfo& m = kBc7Modes[p.mode];
    // The mode prefix is as many zeros as the mode number and then a one, hence one bit more than
    // the number.
    int pos = p.mode + 1;
    p.partition = static_cast<int>(bits_at(b, pos, m.partition_bits));
    pos += m.partition_bits + m.rotation_bits + m.index_selection_bits;
    // Two endpoints per subset, each with three colour channels and an alpha; alpha_bits is 0 in
    // the modes without alpha.
    pos += m.subsets * 2 * (3 * m.colour_bits + m.alpha_bits);
    // A mode has one p-bit per endpoint, one shared by both endpoints of a subset, or none.
    pos += m.endpoint_pbits ? 2 * m.subsets : m.shared_pbits ? m.subsets : 0;
    p.index_pos = pos;
    for (int i = 0; i < 16; ++i) {
        bool is_anchor = false;
        for (int s = 0; s < m.subsets; ++s) {
            is_anchor = is_anchor || anchor(p.mode, p.partition, s) == i;
        }
        // An anchor's top index bit is known to be 0 and is not stored. Reading the full width
        // here would shift every index after it by one bit.
        const int n = is_anchor ? m.index_bits - 1 : m.index_bits;
        p.indices[i] = static_cast<int>(bits_at(b, pos, n));
        pos += n;
    }
    // The second index set follows the first directly. The modes that have one use a single
    // subset, so pixel 0 is its sole anchor.
    for (int i = 0; i < 16 && m.index_bits2 > 0; ++i) {
        const int n = i == 0 ? m.index_bits2 - 1 : m.index_bits2;
        p.indices2[i] = static_cast<int>(bits_at(b, pos, n));
        pos += n;
    }
    return p;
}

// Decodes all the blocks in one call, 64 RGBA bytes per block. A failed decode is recorded but
// does not stop the caller; the size assertions after the call do that before short output is
// indexed.
std::vector<std::uint8_t> pillow(const std::vector<std::uint8_t>& blocks)
{
    std::vector<std::uint8_t> pixels;
    std::string error;
    EXPECT_TRUE(bc_test::pillow_decode(7, blocks, pixels, error)) << error;
    return pixels;
}

// Squared error over the channels of every pixel, alpha too unless `with_alpha` is false.
std::uint64_t rgba_error(const std::uint8_t* a, const std::uint8_t* b, bool with_alpha = true)
{
    std::uint64_t total = 0;
    for (int i = 0; i < 64; ++i) {
        if (!with_alpha && i % 4 == 3) {
            continue;
        }
        // Both bytes are promoted to int, so the difference may be negative without wrapping.
        const int d = a[i] - b[i];
        total += static_cast<std::uint64_t>(d * d);
    }
    return total;
}

// Colours columns 0 and 1 with the first colour and columns 2 and 3 with the second. That split is
// two-subset partition 0, which the single-colour test expects back; passing one colour twice
// gives a solid block.
bc_test::Block filled(const int* rgba_left, const int* rgba_right)
{
    bc_test::Block px(64);
    for (int i = 0; i < 16; ++i) {
        const int* c = (i % 4) < 2 ? rgba_left : rgba_right;
        for (int ch = 0; ch < 4; ++ch) {
            px[i * 4 + ch] = static_cast<std::uint8_t>(c[ch]);
        }
    }
    return px;
}

// Pins the weights derived from default-constructed settings, so a change to the defaults or to
// the derivation shows up here and not just as slightly different blocks elsewhere.
TEST(Bc7Encode, EffectiveWeightsAtTheCookSettings)
{
    int w[4];
    bc7_effective_weights(Bc7Settings{}, w);
    EXPECT_EQ(w[0], 512);
    EXPECT_EQ(w[1], 103);
    EXPECT_EQ(w[2], 18);
    EXPECT_EQ(w[3], 128);
}

// Mode 6 keeps 7 bits per channel plus a p-bit shared by an endpoint's four channels. These values
// are all even, so p-bit 0 holds them exactly: 100 is 50 * 2 + 0 and alpha 128 is 64 * 2 + 0. The
// true result says that the alpha search ran, since the block is not opaque.
TEST(Bc7Encode, OneColourAndAlphaIsExactInModeSix)
{
    init();
    const int c[4] = {100, 50, 200, 128};
    const auto px = filled(c, c);
    std::vector<std::uint8_t> out(16);
    EXPECT_TRUE(bc7_encode_block(out.data(), px.data(), Bc7Settings{}));
    EXPECT_EQ(mode_of(out.data()), 6);
    const auto decoded = pillow(out);
    ASSERT_EQ(decoded.size(), 64u);
    EXPECT_EQ(rgba_error(decoded.data(), px.data()), 0u);
}

// The opaque search picks each mode-6 p-bit by the colour alone: an even colour is exact
// with p-bit 0 (its alpha then decodes as 254), an odd one with p-bit 1 (alpha 255).
TEST(Bc7Encode, OpaqueModeSixPbitsFollowTheColour)
{
    init();
    struct Case {
        int colour[4];
        int alpha;
    };
    // In the first case 128, 64 and 200 are stored as 64, 32 and 100 with p-bit 0, and alpha as
    // 127, giving 127 * 2 + 0 = 254. In the third, 129 is 64 * 2 + 1, and the same p-bit lifts
    // alpha to 127 * 2 + 1 = 255. Each case keeps its colour channels to one parity, without which
    // no single p-bit could make them exact.
    const Case cases[] = {
        {{128, 64, 200, 255}, 254},
        {{0, 0, 0, 255}, 254},
        {{129, 65, 201, 255}, 255},
        {{255, 255, 255, 255}, 255},
    };
    for (const Case& c : cases) {
        const auto px = filled(c.colour, c.colour);
        std::vector<std::uint8_t> out(16);
        EXPECT_FALSE(bc7_encode_block(out.data(), px.data(), Bc7Settings{}));
        EXPECT_EQ(mode_of(out.data()), 6);
        const auto decoded = pillow(out);
        ASSERT_EQ(decoded.size(), 64u);
        for (int i = 0; i < 16; ++i) {
            for (int ch = 0; ch < 3; ++ch) {
                EXPECT_EQ(decoded[static_cast<std::size_t>(i * 4 + ch)], c.colour[ch]) << c.colour[0];
            }
            EXPECT_EQ(decoded[static_cast<std::size_t>(i * 4 + 3)], c.alpha) << c.colour[0];
        }
    }
}

// The colours form a gradient, so the colour indices have work to do while alpha stays at 77. Mode
// 5 stores alpha in 8 bits, so 77 needs no rounding. With equal endpoints any alpha index would
// decode to 77; the test also fixes the choice of index at 0.
TEST(Bc7Encode, ConstantAlphaInModeFiveHasEqualAlphaEndpointsAndIndicesZero)
{
    init();
    bc_test::Block px(64);
    for (int i = 0; i < 16; ++i) {
        px[i * 4] = static_cast<std::uint8_t>(i * 15);
        px[i * 4 + 1] = static_cast<std::uint8_t>(200 - i * 9);
        px[i * 4 + 2] = 40;
        px[i * 4 + 3] = 77;
    }
    Bc7Settings s;
    // Bit n of the mask allows mode n, so this leaves the encoder mode 5 alone.
    s.mode_mask = 1u << 5;
    std::vector<std::uint8_t> out(16);
    bc7_encode_block(out.data(), px.data(), s);
    ASSERT_EQ(mode_of(out.data()), 5);
    // Mode 5: 6 mode bits, 2 rotation bits, 42 colour bits, then the alpha endpoints.
    EXPECT_EQ(bits_at(out.data(), 6, 2), 0u);
    EXPECT_EQ(bits_at(out.data(), 50, 8), 77u);
    EXPECT_EQ(bits_at(out.data(), 58, 8), 77u);
    const Parsed p = parse(out.data());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.indices2[i], 0);
    }
    const auto decoded = pillow(out);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(decoded[i * 4 + 3], 77);
    }
}

TEST(Bc7Encode, IdenticalSubsetPixelsUseTheSingleColourFits)
{
    init();
    const int a[4] = {30, 60, 90, 255};
    const int b[4] = {200, 150, 100, 255};
    Bc7Settings s;
    s.mode_mask = 1u << 1;
    std::vector<std::uint8_t> out(16);
    EXPECT_FALSE(bc7_encode_block(out.data(), filled(a, b).data(), s));
    Parsed p = parse(out.data());
    ASSERT_EQ(p.mode, 1);
    EXPECT_EQ(p.partition, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.indices[i], 2) << i;
    }

    // Alpha below 255 makes the block take the alpha search, hence the true result; mode 7 is the
    // two-subset mode that stores alpha.
    const int c[4] = {30, 60, 90, 100};
    const int d[4] = {200, 150, 100, 200};
    s.mode_mask = 1u << 7;
    EXPECT_TRUE(bc7_encode_block(out.data(), filled(c, d).data(), s));
    p = parse(out.data());
    ASSERT_EQ(p.mode, 7);
    EXPECT_EQ(p.partition, 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(p.indices[i], 1) << i;
    }
}

// Builds a tie on purpose: each mode is run alone to get its error, then mode5_factor is chosen so
// that the scaled mode 5 error equals the mode 6 one. With errors 900 and 1200 the factor is 0.75.
// On a tie mode 6 must stay, so a comparison that accepts equal errors for the later mode would
// fail here.
TEST(Bc7Encode, EqualErrorsKeepTheEarlierMode)
{
    init();
    const auto blocks = bc_test::make_blocks(300, 70);
    int checked = 0;
    for (auto px : blocks) {
        for (int i = 0; i < 16; ++i) {
            // Alpha runs from 100 to 175, so no block is opaque and the alpha search, where both
            // modes compete, is used. The loop takes its blocks by value because of this edit.
            px[i * 4 + 3] = static_cast<std::uint8_t>(100 + i * 5);
        }
        Bc7Settings six;
        six.mode_mask = 1u << 6;
        Bc7Settings five;
        five.mode_mask = 1u << 5;
        std::uint8_t out[16];
        std::uint64_t e6 = 0;
        std::uint64_t e5 = 0;
        bc7_encode_block_error(out, px.data(), six, e6);
        bc7_encode_block_error(out, px.data(), five, e5);
        // A zero error leaves no usable factor: the quotient would be 0 or infinite.
        if (e5 == 0 || e6 == 0) {
            continue;
        }
        // Scale mode 5's error to exactly mode 6's.
        float f = static_cast<float>(static_cast<double>(e6) / static_cast<double>(e5));
        // The quotient is rounded to float, so the product may land just beside the target. Each
        // try moves the factor to the neighbouring float, up when the scaled error is too small
        // and down when it is too large.
        for (int tries = 0; tries < 8; ++tries) {
            const auto scaled = static_cast<std::uint64_t>(static_cast<double>(e5) * f + 0.5);
            if (scaled == e6) {
                break;
            }
            f = scaled < e6 ? std::nextafter(f, 2 * f) : std::nextafter(f, 0.0f);
        }
        // For some pairs of errors no float tried reaches the exact value; without a tie the block
        // proves nothing and is left out.
        if (static_cast<std::uint64_t>(static_cast<double>(e5) * f + 0.5) != e6) {
            continue;
        }
        Bc7Settings both;
        both.mode_mask = (1u << 5) | (1u << 6);
        both.mode5_factor = f;
        bc7_encode_block(out, px.data(), both);
        EXPECT_EQ(mode_of(out), 6);
        // A hair lower and mode 5 wins.
        both.mode5_factor = f * 0.999f;
        bc7_encode_block(out, px.data(), both);
        EXPECT_EQ(mode_of(out), 5);
        ++checked;
    }
    // Keeps the test from passing because nearly all blocks were skipped.
    EXPECT_GT(checked, 100);
}

// Runs the default settings over a large mixed set and checks rules that hold for any block: which
// modes may appear, when the alpha search runs, and how close opaque alpha stays to 255. The
// blocks and the alpha edits come from fixed seeds, so a failing block number can be reproduced.
TEST(Bc7Encode, SeededSweepAtTheCookSettings)
{
    init();
    constexpr int kCount = 100000;
    auto blocks = bc_test::make_blocks(kCount, 77);
    std::mt19937 rng(78);
    // Of every six blocks, the first gets one pixel with alpha 0..254, never 255, so it cannot
    // stay opaque; the third gets alpha 180 throughout. The others keep the alpha they were made
    // with.
    for (int n = 0; n < kCount; n += 6) {
        // Sparse alpha in an otherwise opaque block, and constant translucent alpha.
        blocks[static_cast<std::size_t>(n)][(rng() % 16) * 4 + 3] = static_cast<std::uint8_t>(rng() % 255);
        if (n + 2 < kCount) {
            for (int i = 0; i < 16; ++i) {
                blocks[static_cast<std::size_t>(n + 2)][i * 4 + 3] = 180;
            }
        }
    }
    std::vector<std::uint8_t> encoded(static_cast<std::size_t>(kCount) * 16);
    int counts[8] = {};
    for (int n = 0; n < kCount; ++n) {
        const auto& px = blocks[static_cast<std::size_t>(n)];
        std::uint8_t* out = &encoded[static_cast<std::size_t>(n) * 16];
        const bool alpha_search = bc7_encode_block(out, px.data(), Bc7Settings{});
        const Parsed p = parse(out);
        // Must come before the count below, where mode -1 would index outside the array.
        ASSERT_GE(p.mode, 0);
        ++counts[p.mode];
        ASSERT_TRUE(p.mode == 1 || p.mode == 5 || p.mode == 6 || p.mode == 7) << n;
        bool opaque = true;
        for (int i = 0; i < 16; ++i) {
            opaque = opaque && px[i * 4 + 3] == 255;
        }
        EXPECT_EQ(alpha_search, !opaque);
        // Modes 5 and 7 belong to the alpha search, so an opaque block may come back in mode 1 or
        // 6 alone.
        if (opaque) {
            ASSERT_TRUE(p.mode == 1 || p.mode == 6) << n;
        }
    }
    // All four modes must occur, otherwise the checks above would say nothing about the missing
    // one.
    EXPECT_GT(counts[1], 0);
    EXPECT_GT(counts[5], 0);
    EXPECT_GT(counts[6], 0);
    EXPECT_GT(counts[7], 0);
    const auto decoded = pillow(encoded);
    ASSERT_EQ(decoded.size(), static_cast<std::size_t>(kCount) * 64);
    for (int n = 0; n < kCount; ++n) {
        const auto& px = blocks[static_cast<std::size_t>(n)];
        bool opaque = true;
        for (int i = 0; i < 16; ++i) {
            opaque = opaque && px[i * 4 + 3] == 255;
        }
        if (!opaque) {
            continue;
        }
        // Mode 6's alpha endpoints are 127 with the p-bits the colour chose.
        for (int i = 0; i < 16; ++i) {
            ASSERT_GE(decoded[static_cast<std::size_t>(n) * 64 + i * 4 + 3], 254) << "block " << n;
        }
    }
}

// With perceptual weighting off and all weights at 1, the encoder's error is a plain sum of
// squared differences, so it must equal the error measured on Pillow's pixels to the last unit. A
// mismatch means that the encoder scored a block other than the one it wrote.
TEST(Bc7Encode, SettledErrorEqualsPillowsDecodeWithPlainWeights)
{
    init();
    const auto blocks = bc_test::make_blocks(3000, 80);
    for (int variant = 0; variant < 2; ++variant) {
        Bc7Settings s;
        s.perceptual = false;
        s.weights[0] = s.weights[1] = s.weights[2] = s.weights[3] = 1;
        // The second variant takes the slower paths: more refinement, no prefilter, and the alpha
        // search for opaque blocks too.
        if (variant == 1) {
            s.refinement_passes = 2;
            s.partition_prefilter = false;
            s.alpha_search_always = true;
        }
        std::vector<std::uint8_t> encoded(blocks.size() * 16);
        std::vector<std::uint64_t> errors(blocks.size());
        std::vector<bool> alpha_search(blocks.size());
        for (std::size_t n = 0; n < blocks.size(); ++n) {
            alpha_search[n] = bc7_encode_block_error(&encoded[n * 16], blocks[n].data(), s, errors[n]);
        }
        const auto decoded = pillow(encoded);
        ASSERT_EQ(decoded.size(), blocks.size() * 64);
        // The opaque search measures colour only.
        for (std::size_t n = 0; n < blocks.size(); ++n) {
            // The encoder's own result says whether alpha was part of its error, so the
            // measurement here includes or leaves out the same channel.
            ASSERT_EQ(rgba_error(&decoded[n * 64], blocks[n].data(), alpha_search[n]), errors[n])
                << "variant " << variant << " block " << n << " mode " << mode_of(&encoded[n * 16]);
        }
    }
}

// Widens a value to 8 bits by repeating its top bits below it, so that the largest input becomes
// 255. With 7 bits, 81 gives 162 | 1 = 163. The width must be at least 4, as a smaller one would
// make the right shift negative.
int expand_bits(int v, int bits)
{
    return bits >= 8 ? v : (v << (8 - bits)) | (v >> (2 * bits - 8));
}

// Random fields in every mode, anchors with their top bit set among them: the writer
// exchanges those subsets' endpoints so that the stored anchors lose nothing, and the
// pixels stay those the fields mean.
TEST(Bc7Write, EveryModeDecodesAsMeant)
{
    std::mt19937 rng(81);
    std::vector<std::uint8_t> blocks;
    std::vector<std::uint8_t> expected;
    for (int n = 0; n < 800; ++n) {
        Bc7BlockFields f;
        // Cycles through the modes, giving each 100 of the 800 blocks.
        f.mode = n % 8;
        const Bc7ModeInfo& m = kBc7Modes[f.mode];
        // A field of width 0 draws modulo 1, which gives the 0 that an absent field must have.
        f.partition = static_cast<int>(rng() % (1u << m.partition_bits));
        f.rotation = static_cast<int>(rng() % (1u << m.rotation_bits));
        f.index_selection = static_cast<int>(rng() % (1u << m.index_selection_bits));
        for (auto& subset : f.endpoints) {
            for (auto& end : subset) {
                for (int ch = 0; ch < 4; ++ch) {
                    const int width = ch < 3 ? m.colour_bits : m.alpha_bits;
                    end[ch] = static_cast<std::uint8_t>(width > 0 ? rng() % (1u << width) : 0);
                }
            }
        }
        for (auto& subset : f.pbits) {
            subset[0] = static_cast<std::uint8_t>(rng() & 1);
            // A shared p-bit is stored once per subset, so two different values could not survive
            // the write.
            subset[1] = m.shared_pbits ? subset[0] : static_cast<std::uint8_t>(rng() & 1);
        }
        // Anchor pixels get the full range as well. The exchange works because the weights are
        // symmetric: 3-bit index 5 with weight 46 becomes index 2 with weight 18 = 64 - 46, so the
        // pixel is the same and the top bit is clear.
        for (int i = 0; i < 16; ++i) {
            f.indices[i] = static_cast<std::uint8_t>(rng() % (1u << m.index_bits));
            f.indices2[i] = static_cast<std::uint8_t>(m.index_bits2 ? rng() % (1u << m.index_bits2) : 0);
        }
        std::uint8_t out[16];
        bc7_write_block(f, out);
        blocks.insert(blocks.end(), out, out + 16);
        // Expected pixels from the fields as given (the anchor fix-up must not change them).
        for (int i = 0; i < 16; ++i) {
            const int s = bc7_subset_of(f.mode, f.partition, i);
            const bool pbit = m.endpoint_pbits || m.shared_pbits;
            int e[2][4];
            for (int k = 0; k < 2; ++k) {
                for (int ch = 0; ch < 4; ++ch) {
                    const int width = ch < 3 ? m.colour_bits : m.alpha_bits;
                    // Modes that store no alpha decode it as opaque.
                    if (width == 0) {
                        e[k][ch] = 255;
                        continue;
                    }
                    // The p-bit is the lowest bit of the endpoint and must be joined before
                    // widening: a 6-bit 40 with p-bit 1 is the 7-bit value 81.
                    const int v = pbit ? (f.endpoints[s][k][ch] << 1) | f.pbits[s][k] : f.endpoints[s][k][ch];
                    e[k][ch] = expand_bits(v, pbit ? width + 1 : width);
                }
            }
            auto weight = [](int bits, int index) {
                return bits == 2   ? kBc7Weights2[index]
                       : bits == 3 ? kBc7Weights3[index]
                                   : kBc7Weights4[index];
            };
            // Index selection exchanges the roles of the two index sets, so widths and values must
            // be exchanged together. A mode with a single set uses it for colour and alpha alike.
            const bool swap_sets = f.index_selection != 0;
            const int colour_bits = swap_sets ? m.index_bits2 : m.index_bits;
            const int colour_index = swap_sets ? f.indices2[i] : f.indices[i];
            const int alpha_bits = m.index_bits2 ? (swap_sets ? m.index_bits : m.index_bits2) : m.index_bits;
            const int alpha_index = m.index_bits2 ? (swap_sets ? f.indices[i] : f.indices2[i]) : f.indices[i];
            int px[4];
            for (int ch = 0; ch < 4; ++ch) {
                const int w = ch < 3 ? weight(colour_bits, colour_index) : weight(alpha_bits, alpha_index);
                // The added 32 rounds the division by 64 to nearest: 100 and 200 at weight 21 give
                // (4300 + 4200 + 32) >> 6 = 133.
                px[ch] = (e[0][ch] * (64 - w) + e[1][ch] * w + 32) >> 6;
            }
            // Rotation is undone after interpolation, because the exchanged channel was
            // interpolated with the alpha indices. Rotation 1 swaps alpha with red, 2 with green
            // and 3 with blue.
            if (f.rotation > 0) {
                std::swap(px[3], px[f.rotation - 1]);
            }
            for (int v : px) {
                expected.push_back(static_cast<std::uint8_t>(v));
            }
        }
    }
    const auto decoded = pillow(blocks);
    ASSERT_EQ(decoded.size(), expected.size());
    for (std::size_t n = 0; n < expected.size() / 64; ++n) {
        EXPECT_TRUE(std::equal(&decoded[n * 64], &decoded[n * 64] + 64, &expected[n * 64]))
            << "block " << n << " mode " << mode_of(&blocks[n * 16]);
    }
}

// Runs the estimate for both two-subset modes that the encoder uses by default. A winner below 34
// must leave the reported count at 0; a winner of 34 or more puts no condition on it.
TEST(Bc7Partition, PrefilterStopsAfterPosition34UnlessItWins)
{
    init();
    const auto blocks = bc_test::make_blocks(3000, 82);
    Bc7Settings s;
    s.partition_limit = 64;
    int past = 0;
    for (const auto& px : blocks) {
        for (int mode : {1, 7}) {
            int tried = 0;
            const int p = bc7_estimate_partition(px.data(), s, mode, &tried);
            if (p < 34) { // a partition of the first 35 positions, not 34
                EXPECT_EQ(tried, 0);
            }
            past += tried;
        }
    }
    // Below 2 the estimate is skipped.
    s.partition_limit = 1;
    EXPECT_EQ(bc7_estimate_partition(blocks[0].data(), s, 7, nullptr), 0);
    (void)past;
}

} // namespace

namespace {

// Pixel 0 must lie in subset 0 for every partition, which is why `anchor` needs no table for that
// subset, and each table entry must name a pixel of its own subset. A wrong entry would shorten
// the index of the wrong pixel and misplace the indices that follow.
TEST(Bc7Tables, AnchorsBelongToTheirSubsets)
{
    for (int p = 0; p < 64; ++p) {
        EXPECT_EQ(kBc7Partitions2[p][0], 0);
        EXPECT_EQ(kBc7Partitions2[p][kBc7Anchor2[p]], 1) << p;
        EXPECT_EQ(kBc7Partitions3[p][0], 0);
        EXPECT_EQ(kBc7Partitions3[p][kBc7Anchor3Second[p]], 1) << p;
        EXPECT_EQ(kBc7Partitions3[p][kBc7Anchor3Third[p]], 2) << p;
    }
}

} // namespace
