#include "audio/mpeg/mpeg_idct.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace {

using Block = std::array<std::int32_t, 64>;

// The eight-point pass as the movie format's decoder is defined, every output computed.
void idct_pass_as_defined(std::int32_t* at, int step, bool last)
{
    const std::int64_t c0 = at[0], c1 = at[step], c2 = at[2 * step], c3 = at[3 * step];
    const std::int64_t c4 = at[4 * step], c5 = at[5 * step], c6 = at[6 * step], c7 = at[7 * step];
    const std::int64_t b1 = c4, b3 = c2 + c6, b4 = c5 - c3, t1 = c1 + c7, t2 = c3 + c5, b6 = c1 - c7;
    const std::int64_t b7 = t1 + t2;
    const std::int64_t x4 = ((b6 * 473 - b4 * 196 + 128) >> 8) - b7;
    const std::int64_t x0 = x4 - (((t1 - t2) * 362 + 128) >> 8);
    const std::int64_t x1 = c0 - b1, x2 = (((c2 - c6) * 362 + 128) >> 8) - b3, x3 = c0 + b1;
    const std::int64_t y3 = x1 + x2, y4 = x3 + b3, y5 = x1 - x2, y6 = x3 - b3;
    const std::int64_t y7 = -x0 - ((b4 * 473 + b6 * 196 + 128) >> 8);
    const std::int64_t o[8] = {b7 + y4, x4 + y3, y5 - x0, y6 - y7, y6 + y7, x0 + y5, y3 - x4, y4 - b7};
    for (int k = 0; k < 8; ++k)
        at[k * step] = static_cast<std::int32_t>(last ? (o[k] + 128) >> 8 : o[k]);
}

Block idct_as_defined(Block block)
{
    for (int column = 0; column < 8; ++column)
        idct_pass_as_defined(block.data() + column, 8, false);
    for (int row = 0; row < 8; ++row)
        idct_pass_as_defined(block.data() + row * 8, 1, true);
    return block;
}

// The decoder skips work on columns and rows that hold nothing past their first value;
// whatever it skips, every sample must come out as the full transform gives it.
TEST(MpegIdct, SparseAndDenseBlocksGiveWhatTheFullTransformGives)
{
    struct Shape {
        std::string name;
        std::uint64_t mask; // bit i: coefficient i may be non-zero
    };
    const Shape shapes[] = {
        {"dc only", 0x1},
        {"first row only", 0xFF},
        {"first column only", 0x0101010101010101ull},
        {"low corner", 0x0000000000070707ull},
        {"one high coefficient", 1ull << 63},
        {"column 5 only", 0x2020202020202020ull},
        {"row 6 only", 0x00FF000000000000ull},
        {"every coefficient", ~0ull},
    };
    std::mt19937 random(11);
    for (const Shape& shape : shapes) {
        for (int trial = 0; trial < 200; ++trial) {
            // Small values round to zero in places where larger ones don't.
            const int range = trial % 2 == 0 ? 40 : 2047 * 45;
            std::uniform_int_distribution<int> value(-range, range);
            Block block{};
            for (int i = 0; i < 64; ++i)
                if ((shape.mask >> i) & 1)
                    block[std::size_t(i)] = value(random);
            const Block expected = idct_as_defined(block);
            mpeg_idct(block.data());
            ASSERT_EQ(block, expected) << shape.name << ", trial " << trial;
        }
    }
    Block zero{};
    mpeg_idct(zero.data());
    EXPECT_EQ(zero, Block{});
}

// Values a damaged stream can bring (a DC predictor run far off, every coefficient at its
// largest): near and past the range the fast transform takes in 32 bits, every sample as
// the full transform gives it.
TEST(MpegIdct, LargeValuesGiveWhatTheFullTransformGives)
{
    struct Range {
        std::string name;
        std::uint64_t mask;
        int range;
    };
    const Range ranges[] = {
        {"every coefficient at the largest dequantised level", ~0ull, 2047 * 62},
        {"every coefficient just inside 2^20", ~0ull, (1 << 20) - 1},
        {"dc just inside 2^20", 0x1, (1 << 20) - 1},
        {"every coefficient past 2^20", ~0ull, (1 << 22)},
        {"dc of a far predictor", 0x1, 1 << 24},
        {"low corner of a far predictor", 0x0000000000030303ull, 1 << 24},
    };
    std::mt19937 random(29);
    for (const Range& r : ranges) {
        std::uniform_int_distribution<int> value(-r.range, r.range);
        for (int trial = 0; trial < 200; ++trial) {
            Block block{};
            for (int i = 0; i < 64; ++i)
                if ((r.mask >> i) & 1)
                    block[std::size_t(i)] =
                        trial % 4 == 0 ? (i % 3 == 0 ? r.range : -r.range) : value(random);
            const Block expected = idct_as_defined(block);
            mpeg_idct(block.data());
            ASSERT_EQ(block, expected) << r.name << ", trial " << trial;
        }
    }
}

} // namespace
