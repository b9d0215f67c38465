/*
 * Checks the video decoder's constant tables against rules that can be worked out on their own.
 * The code trees are walked leaf by leaf to compare their values and the share of code space they
 * fill, and sample codes are then read through the real buffer reader to check value and length
 * together. The zig-zag order and the premultiplier are computed afresh from their definitions and
 * compared entry by entry.
 */
#include "audio/mpeg/mpeg_video_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "audio/mpeg/mpeg_buffer.h"

namespace {

// Every leaf reached by some bit string, with the depth of its code.
void leaves(std::span<const MpegVlc> tree, std::size_t node, int depth, std::vector<std::pair<int, int>>& out)
{
    // A node's index is the position of its child for bit 0, and the child for bit 1 comes right
    // after it. A child whose index is not positive is a leaf, so the recursion ends there; its
    // code is one bit longer than the depth of its parent.
    for (int bit = 0; bit < 2; ++bit) {
        std::size_t child = static_cast<std::size_t>(tree[node].index) + bit;
        if (tree[child].index > 0) {
            leaves(tree, child, depth + 1, out);
        } else {
            out.push_back({tree[child].value, depth + 1});
        }
    }
}

// The set folds together leaves that hold the same value, such as the zeros that stand for bit
// strings without a code.
std::set<int> values(std::span<const MpegVlc> tree)
{
    std::vector<std::pair<int, int>> all;
    leaves(tree, 0, 0, all);
    std::set<int> out;
    for (auto [value, depth] : all) {
        out.insert(value);
    }
    return out;
}

// Both ends are included.
std::set<int> range(int from, int to)
{
    std::set<int> out;
    for (int i = from; i <= to; ++i) {
        out.insert(i);
    }
    return out;
}

TEST(MpegVideoTables, TreesHoldEveryValueOfTheirTable)
{
    std::set<int> address = range(0, 35);
    EXPECT_EQ(values(mpeg_vlc_macroblock_address()), address); // 0: no code
    EXPECT_EQ(values(mpeg_vlc_coded_block_pattern()), range(0, 63));
    EXPECT_EQ(values(mpeg_vlc_motion_code()), range(-16, 16));
    EXPECT_EQ(values(mpeg_vlc_dc_size_luma()), range(0, 8));
    EXPECT_EQ(values(mpeg_vlc_dc_size_chroma()), range(0, 8));
    EXPECT_EQ(values(mpeg_vlc_macroblock_type(1)), (std::set<int>{0, 0x01, 0x11}));
    EXPECT_EQ(values(mpeg_vlc_macroblock_type(2)),
              (std::set<int>{0, 0x0A, 0x02, 0x08, 0x01, 0x1A, 0x12, 0x11}));
    EXPECT_EQ(values(mpeg_vlc_macroblock_type(3)),
              (std::set<int>{0, 0x0C, 0x0E, 0x04, 0x06, 0x08, 0x0A, 0x01, 0x1E, 0x1A, 0x16, 0x11}));
    EXPECT_TRUE(mpeg_vlc_macroblock_type(4).empty());
    // 111 run and level pairs, the shared "1" and the escape.
    std::set<int> coefficients = values(mpeg_vlc_dct_coefficient());
    coefficients.erase(0);
    EXPECT_EQ(coefficients.size(), 112u);
    // Tree values are signed, and the escape reads back as -1 in the sample codes below; the cast
    // brings the constant to the same form before the lookup.
    EXPECT_TRUE(coefficients.count(static_cast<std::int16_t>(mpeg_coefficient_escape)));
}

TEST(MpegVideoTables, CodeLengthsFillTheCodeSpace)
{
    // Kraft sums of the codes: the room each table leaves unused is the standard's.
    auto kraft = [](std::span<const MpegVlc> tree) {
        std::vector<std::pair<int, int>> all;
        leaves(tree, 0, 0, all);
        double sum = 0.0;
        for (auto [value, depth] : all) {
            // Leaves of value 0 are left out, so this suits tables where 0 means no code and not
            // those where 0 is a real value, such as the DC sizes.
            if (value != 0) {
                sum += std::ldexp(1.0, -depth);
            }
        }
        return sum;
    };
    // Intra pictures have two types, with codes of 1 and 2 bits: 1/2 + 1/4 = 0.75. In the two
    // tables after it, the unused room equals one 6-bit code.
    EXPECT_DOUBLE_EQ(kraft(mpeg_vlc_macroblock_type(1)), 0.75);
    EXPECT_DOUBLE_EQ(kraft(mpeg_vlc_macroblock_type(2)), 1.0 - 1.0 / 64);
    EXPECT_DOUBLE_EQ(kraft(mpeg_vlc_macroblock_type(3)), 1.0 - 1.0 / 64);
}

TEST(MpegVideoTables, SampleCodesDecode)
{
    struct Case {
        std::span<const MpegVlc> tree;
        std::vector<std::uint8_t> bits; // left aligned
        int value;
        int length;
    };
    // Coefficient values pack the run of zeros above the level, as run * 256 + level: 27 * 256 + 1
    // is run 27, level 1, and 32 is run 0, level 32.
    const Case cases[] = {
        {mpeg_vlc_macroblock_address(), {0x80}, 1, 1},
        {mpeg_vlc_macroblock_address(), {0x03, 0x00}, 33, 11},        // 0000 0011 000
        {mpeg_vlc_macroblock_address(), {0x01, 0x00}, 35, 11},        // 0000 0001 000
        {mpeg_vlc_coded_block_pattern(), {0x01, 0x00}, 39, 9},        // 0000 0001 0
        {mpeg_vlc_motion_code(), {0x03, 0x20}, -16, 11},              // 0000 0011 001
        {mpeg_vlc_dct_coefficient(), {0x00, 0x1F}, 27 * 256 + 1, 16}, // 0000 0000 0001 1111
        {mpeg_vlc_dct_coefficient(), {0x04}, -1, 6},                  // escape
        {mpeg_vlc_dct_coefficient(), {0x00, 0x30}, 32, 15},           // 0000 0000 0011 000: 0/32
    };
    for (const Case& c : cases) {
        auto buffer = mpeg_buffer_from_memory(c.bits);
        EXPECT_EQ(mpeg_buffer_read_vlc(*buffer, c.tree), c.value);
        // The reader must stop right after the code and leave the padding bits: an 11-bit code
        // held in two bytes leaves 5 bits unread.
        EXPECT_EQ(buffer->bit_index, static_cast<std::uint64_t>(c.length));
    }
}

TEST(MpegVideoTables, ZigZagWalksTheDiagonals)
{
    std::vector<int> expected;
    for (int sum = 0; sum < 15; ++sum) {
        for (int i = 0; i <= sum; ++i) {
            // Even diagonals run upwards and odd ones downwards. Sum 1 gives positions 1, 8 and
            // sum 2 gives 16, 9, 2. Past sum 7 a diagonal sticks out of the 8 x 8 block, and the
            // test below drops those cells.
            int row = sum % 2 == 0 ? sum - i : i;
            int col = sum - row;
            if (row < 8 && col < 8) {
                expected.push_back(row * 8 + col);
            }
        }
    }
    ASSERT_EQ(expected.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(mpeg_zig_zag[i], expected[i]) << i;
    }
}

TEST(MpegVideoTables, PremultiplierFollowsItsFormula)
{
    const double pi = std::acos(-1.0);
    for (int u = 0; u < 8; ++u) {
        for (int v = 0; v < 8; ++v) {
            double su = u == 0 ? 1.0 : std::sqrt(2.0) * std::cos(u * pi / 16);
            double sv = v == 0 ? 1.0 : std::sqrt(2.0) * std::cos(v * pi / 16);
            // For u = 0, v = 1 this is 32 * 1.387 = 44.4, stored as 44; for u = v = 1 it is 61.6,
            // stored as 62.
            EXPECT_EQ(mpeg_premultiplier[u * 8 + v], std::lround(32 * su * sv));
        }
    }
    EXPECT_EQ(mpeg_default_intra_matrix[0], 8);
    EXPECT_EQ(mpeg_default_intra_matrix[63], 83);
    EXPECT_EQ(mpeg_default_intra_matrix[1 * 8 + 0], 16);
}

} // namespace
