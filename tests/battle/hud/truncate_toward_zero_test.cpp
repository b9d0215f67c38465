/*
 * Pins down two narrowing conversions from double whose out-of-range input would be undefined with
 * a plain cast. The integer one cuts toward zero, clamps at both ends of the 32-bit range and
 * turns NaN into 0. The float one rounds to nearest, goes to infinity past the largest float and
 * keeps NaN.
 */
#include "battle/hud/truncate_toward_zero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(HudTableNumbers, CutTowardZeroSaturating)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::int32_t want;
    };
    // Both ends are approached from inside and outside: 2147483646.9 still cuts to 2147483646,
    // while 1e300 clamps.
    const Case cases[] = {
        {3.9, 3},
        {-2.7, -2},
        {-0.9, 0},
        {0.0, 0},
        {2147483646.9, 2147483646},
        {2147483647.0, kMax},
        {2147483647.5, kMax},
        {1e300, kMax},
        {kInf, kMax},
        {-2147483647.9, -2147483647},
        {-2147483648.0, kMin},
        {-2147483648.9, kMin},
        {-kInf, kMin},
        {std::nan(""), 0},
        {-std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hud::truncate_toward_zero(c.value), c.want) << c.value;
}

TEST(HudTableNumbers, NearestFloatGoesToInfinityPastTheTop)
{
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const double top = double(kMax);
    // The largest float is 2^128 - 2^104, so adding 2^102 rounds back to it, while adding 2^103
    // lands exactly halfway to 2^128.
    const double half_step = std::ldexp(1.0, 103); // half the float step at the top
    EXPECT_EQ(hud::nearest_float(0.1), 0.1f);
    EXPECT_EQ(hud::nearest_float(-1.5), -1.5f);
    EXPECT_EQ(hud::nearest_float(top), kMax);
    EXPECT_EQ(hud::nearest_float(top + half_step / 2), kMax);
    EXPECT_EQ(hud::nearest_float(-(top + half_step / 2)), -kMax);
    EXPECT_EQ(hud::nearest_float(top + half_step), kInf); // the tie goes to the even side
    EXPECT_EQ(hud::nearest_float(1e300), kInf);
    EXPECT_EQ(hud::nearest_float(-1e300), -kInf);
    EXPECT_EQ(hud::nearest_float(std::numeric_limits<double>::infinity()), kInf);
    EXPECT_TRUE(std::isnan(hud::nearest_float(std::nan(""))));
}

} // namespace
