/*
 * Checks the fixed-point arithmetic, its lookup tables and the table-driven random draws, bit for
 * bit. Most tests walk rows of input and expected output, some written here and some in included
 * .inc files; isqrt is also compared with a slower Newton version kept in this test. Common to the
 * functions is the number format: 16.16 values, 32-bit angles where a full turn is 2^32, and
 * results beyond the int32 range pinned to its ends where a function saturates.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "world/fixed/fixed_point.h"
#include "world/fixed/fixed_tables.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/rand_draws.h"

namespace {

// This and the case types after it have to stand before the include below, whose tables are made
// of them. The rows are filled by position, so a field can't be moved without changing the data.
struct Round16Case {
    std::int64_t v;
    std::int64_t expected;
};
struct DivRoundCase {
    std::int64_t n;
    std::int64_t d;
    std::int32_t expected;
};
struct TrigCase {
    std::uint32_t angle;
    std::int32_t sin;
    std::int32_t cos;
};
struct Atan2Case {
    std::int32_t dx;
    std::int32_t dz;
    std::uint32_t expected;
};
struct IsqrtCase {
    std::uint64_t v;
    std::uint64_t expected;
};
struct NormaliseCase {
    std::int64_t x, y, z;
    std::int32_t ex, ey, ez;
};
struct DrawCase {
    std::int32_t start;
    int op; // 0 next, 1 scaled, 2 scaled and rounded
    std::int32_t arg;
    std::int32_t result;
    std::int32_t index_after;
};

#include "world/fixed/fixed_point_expected.inc"

TEST(FixedPoint, Round16)
{
    for (const Round16Case& c : kRound16Cases) {
        EXPECT_EQ(fixed::round16(c.v), c.expected) << c.v;
    }
    // 2^50 divided by 2^16 is 2^34, too wide for 32 bits, so the saturating form has to stop at
    // the limit.
    EXPECT_EQ(fixed::round16_sat(std::int64_t{1} << 50), INT32_MAX);
    EXPECT_EQ(fixed::round16_sat(-(std::int64_t{1} << 50)), INT32_MIN);
}

TEST(FixedPoint, DivRound)
{
    for (const DivRoundCase& c : kDivRoundCases) {
        EXPECT_EQ(fixed::div_round(c.n, c.d), c.expected) << c.n << " / " << c.d;
    }
}

TEST(FixedPoint, DivRoundByZeroSaturatesToTheSign)
{
    EXPECT_EQ(fixed::div_round(5, 0), INT32_MAX);
    EXPECT_EQ(fixed::div_round(-5, 0), INT32_MIN);
    EXPECT_EQ(fixed::div_round(0, 0), 0);
}

TEST(FixedPoint, SineAndCosine)
{
    for (const TrigCase& c : kTrigCases) {
        EXPECT_EQ(fixed::sin(c.angle), c.sin) << std::hex << c.angle;
        EXPECT_EQ(fixed::cos(c.angle), c.cos) << std::hex << c.angle;
    }
    // Here 1.0 is 2^30: the sine of a quarter turn is 1.0 and the cosine of a half turn is -1.0.
    EXPECT_EQ(fixed::sin_2_30(0x40000000u), 0x40000000);
    EXPECT_EQ(fixed::cos_2_30(0x80000000u), -0x40000000);
}

TEST(FixedPoint, Tables)
{
    EXPECT_EQ(kSineTable[0], 0);
    // 1024 steps make a quarter turn, so entry 1 is sin(pi / 2048) x 2^30.
    EXPECT_EQ(kSineTable[1], 1647099);
    EXPECT_EQ(kSineTable[1024], 0x40000000);
    // The arctangent of 1, an eighth of a turn.
    EXPECT_EQ(kAtanTable[1024], 0x20000000);
    // Entry i is 2048 x sqrt(i + 1) + 1: entry 3 gives 2048 x 2 + 1 = 4097. Taking the root of i +
    // 1 keeps the seed from falling below the root of any value that shares the index.
    EXPECT_EQ(kSqrtSeedTable[0], 2049u);
    EXPECT_EQ(kSqrtSeedTable[3], 4097u);
    EXPECT_EQ(kSqrtSeedTable[1023], 65537u);
}

TEST(FixedPoint, Atan2)
{
    for (const Atan2Case& c : kAtan2Cases) {
        EXPECT_EQ(fixed::atan2(c.dx, c.dz), c.expected) << c.dx << ", " << c.dz;
    }
}

TEST(FixedPoint, Isqrt)
{
    for (const IsqrtCase& c : kIsqrtCases) {
        EXPECT_EQ(fixed::isqrt(c.v), c.expected) << c.v;
    }
}

// The root by Newton's steps down from the seed table, the way the kit first worked it:
// the reference every faster root is held to.
std::uint64_t isqrt_by_newton(std::uint64_t v)
{
    // Without this the steps would bring x down to 0 and then divide by it.
    if (v == 0) {
        return 0;
    }
    const int n = 64 - std::countl_zero(v);
    // Shifts v down to at most 10 bits, the size of the table index. The shift is kept even so
    // that its root is a whole power of two, 2^(s/2).
    const int s = n > 10 ? ((n - 9) & ~1) : 0;
    // The shift by 11 takes out the table's factor of 2048, and the 1 added makes up for the bits
    // it drops. The start must not be below the root, because the loop stops at the first step
    // that fails to go down.
    std::uint64_t x = ((static_cast<std::uint64_t>(kSqrtSeedTable[v >> s]) << (s / 2)) >> 11) + 1;
    for (;;) {
        const std::uint64_t y = (x + v / x) >> 1;
        if (y >= x) {
            break;
        }
        x = y;
    }
    // x is now the root rounded down; this rounds it to the nearest. The midpoint (x + 0.5)^2 lies
    // just above x^2 + x, so 6 stays at 2 (6 - 4 = 2, not above 2) and 7 goes to 3. Near 2^64 the
    // result can reach 2^32, which no longer fits 32 bits.
    if (v - x * x > x) {
        x += 1;
    }
    return x;
}

TEST(FixedPoint, IsqrtMatchesNewtonEverywhereChecked)
{
    const auto check = [](std::uint64_t v) {
        const std::uint64_t expected = isqrt_by_newton(v);
        if (fixed::isqrt(v) != expected) {
            ADD_FAILURE() << v << ": " << fixed::isqrt(v) << " != " << expected;
            return false;
        }
        return true;
    };
    // Every value up to 2^20.
    for (std::uint64_t v = 0; v <= (std::uint64_t{1} << 20); ++v) {
        ASSERT_TRUE(check(v));
    }
    // Around every power of two, and around squares and the rounding midpoints
    // n^2 + n of roots spread over the whole range (the largest, 2^32 - 1, included).
    for (int b = 0; b < 64; ++b) {
        const std::uint64_t p = std::uint64_t{1} << b;
        for (std::uint64_t d = 0; d < 3; ++d) {
            // For p = 1 and d = 2 this wraps to 2^64 - 1, which is still a valid input.
            ASSERT_TRUE(check(p - d));
            ASSERT_TRUE(check(p + d));
        }
    }
    ASSERT_TRUE(check(~std::uint64_t{0}));
    ASSERT_TRUE(check(~std::uint64_t{0} - 1));
    // A fixed start makes the spread of values the same on every run, so a failure can be
    // repeated.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    const auto next = [&] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state;
    };
    const auto around_root = [&](std::uint64_t n) {
        const std::uint64_t sq = n * n;
        for (std::uint64_t d = 0; d < 3; ++d) {
            ASSERT_TRUE(check(sq + d));
            ASSERT_TRUE(check(sq - d));
            ASSERT_TRUE(check(sq + n - d));
            ASSERT_TRUE(check(sq + n + d));
        }
    };
    for (std::uint64_t n = 1; n < 70000; ++n) {
        around_root(n);
    }
    for (std::uint64_t n = 0xFFFFFFFF; n > 0xFFFFFFFF - 70000; --n) {
        around_root(n);
    }
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t r = next();
        // The top half gives a 32-bit root, and setting the low bit keeps it from being 0.
        around_root((r >> 32) | 1);
        // Values of every width, not only near squares.
        ASSERT_TRUE(check(r >> (r & 63)));
    }
}

TEST(FixedPoint, Normalise)
{
    for (const NormaliseCase& c : kNormaliseCases) {
        const fixed::Vec3 v = fixed::normalise(c.x, c.y, c.z);
        EXPECT_EQ(v, (fixed::Vec3{c.ex, c.ey, c.ez})) << c.x << ", " << c.y << ", " << c.z;
    }
}

// The 32-bit entry keeps every bit of wide differences; the second half of the table
// holds vectors where the 64-bit entry's early rounding gives another result.
TEST(FixedPoint, Normalise32)
{
    int differing = 0;
    for (const NormaliseCase& c : kNormalise32Cases) {
        const auto x = static_cast<std::int32_t>(c.x);
        const auto y = static_cast<std::int32_t>(c.y);
        const auto z = static_cast<std::int32_t>(c.z);
        const fixed::Vec3 v = fixed::normalise32(x, y, z);
        EXPECT_EQ(v, (fixed::Vec3{c.ex, c.ey, c.ez})) << c.x << ", " << c.y << ", " << c.z;
        differing += fixed::normalise(x, y, z) != v;
    }
    // Makes sure the table still holds rows that tell the two entries apart; without them this
    // test would pass even if normalise32 merely called normalise.
    EXPECT_GE(differing, 12);
}

TEST(FixedPoint, RotateXz)
{
    std::int32_t x = 0;
    std::int32_t z = 0;
    fixed::rotate_xz_fixed(0, 65536, 0x40000000u, x, z);
    EXPECT_EQ(x, 65536);
    EXPECT_EQ(z, 0);
    // An eighth of a turn adds both parts to about 1.41 x INT32_MAX, which can't be held.
    fixed::rotate_xz_fixed(INT32_MAX, INT32_MAX, 0x20000000u, x, z);
    EXPECT_EQ(x, INT32_MAX); // saturated
}

TEST(FixedPoint, TableNumberToFixed)
{
    struct Case {
        float value;
        std::int32_t expected;
    };
    // 0.00001 and 0.000007 lie on either side of half a unit (0.66 and 0.46 of one). 32767.99 is
    // stored as the nearest float, 32767.990234375, hence 2147483008. NaN becomes 0 and infinities
    // go to the limits.
    const Case cases[] = {
        {1.5f, 98304},
        {-2.25f, -147456},
        {0.1f, 6554},
        {0.00001f, 1},
        {0.000007f, 0},
        {32767.99f, 2147483008},
        {32768.0f, INT32_MAX},
        {-32768.0f, INT32_MIN},
        {-40000.0f, INT32_MIN},
        {__builtin_inff(), INT32_MAX},
        {-__builtin_inff(), INT32_MIN},
        {__builtin_nanf(""), 0},
        {1e-40f, 0},
        {0.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed::table_number_to_fixed(c.value), c.expected) << c.value;
    }
}

// Table floats to 16.16 and to angles, against an exact model in
// gen_table_conversions_expected.py (1.0 rad is 0x28BE60DC, pi/2 not quite a quarter turn,
// the saturated values give 0x306DD742 and 0xCF920000, NaN 0).
TEST(FixedPoint, TableFloatsToFixedAndAngles)
{
    struct Row {
        std::uint32_t bits;
        std::int32_t fixed;
        std::uint32_t angle;
    };
    const Row rows[] = {
#include "world/fixed/table_conversions_expected.inc"
    };
    for (const Row& r : rows) {
        float value = 0.0f;
        // The rows give floats as bit patterns, so NaNs and the last bit of a value arrive exactly
        // as listed; copying the bytes is the well-defined way to read them as a float.
        std::memcpy(&value, &r.bits, sizeof value);
        SCOPED_TRACE(r.bits);
        EXPECT_EQ(fixed::table_number_to_fixed(value), r.fixed);
        EXPECT_EQ(fixed::table_radians_to_angle(value), r.angle);
    }
}

TEST(FixedPoint, DegreesToAngle)
{
    // The formula gives one unit past the quarter turn; the formula is what runs.
    EXPECT_EQ(fixed::degrees_to_angle(90 << 16), 0x40000001u);
    EXPECT_EQ(fixed::degrees_to_angle(0), 0u);
    EXPECT_EQ(fixed::degrees_to_angle(-(90 << 16)), 0u - 0x40000001u);
    EXPECT_EQ(fixed::degrees_to_angle(45 << 16), 0x20000000u); // 536870912.34 rounds down
}

RandTable test_rand_table()
{
    RandTable t;
    for (std::int32_t i = 0; i < kRandTableSize; ++i) {
        // A made-up but fixed sequence over the whole range from -32768 to 32767; entry 0 is 13 -
        // 32768 = -32755.
        t.values[static_cast<std::size_t>(i)] = (i * 7919 + 13) % 65536 - 32768;
    }
    return t;
}

TEST(RandomDraws, MatchTheReference)
{
    const RandTable table = test_rand_table();
    for (const DrawCase& c : kDrawCases) {
        std::int32_t index = c.start;
        std::int32_t result = 0;
        if (c.op == 0) {
            result = rand_table_next(table, index);
        } else if (c.op == 1) {
            result = rand_table_scaled(table, index, c.arg);
        } else {
            result = rand_table_scaled_rounded(table, index, c.arg);
        }
        EXPECT_EQ(result, c.result) << c.start << " op " << c.op << " arg " << c.arg;
        // The index is checked as well as the value, since it decides what later draws return.
        EXPECT_EQ(index, c.index_after);
    }
}

TEST(RandomDraws, ZeroBoundStillAdvances)
{
    const RandTable table = test_rand_table();
    std::int32_t index = 2046;
    // From 2046 the index wraps to 0 and entry 0 is returned, so the index moves first and the
    // table is read after.
    EXPECT_EQ(rand_table_next(table, index), table.values[0]);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(rand_table_scaled(table, index, 0), 0);
    EXPECT_EQ(index, 1);
}

// The wide division rounds the same whether its operands fit 64 bits or not.
TEST(FixedPoint, WideDivisionOnBothSidesOf64Bits)
{
    constexpr __int128 kBig = static_cast<__int128>(1) << 80;
    constexpr __int128 kUnit = static_cast<__int128>(1) << 70;
    struct Case {
        __int128 n;
        __int128 d;
        std::int32_t expected;
    };
    // Halves go away from zero: -(2^80 + 2^69) / 2^70 is -1024.5 and gives -1025, while one unit
    // nearer zero gives -1024. INT64_MIN / -1 is a quotient that 64 bits can't hold, so it must
    // not be handed to a plain 64-bit division.
    const Case cases[] = {
        {7, 2, 4},
        {-7, 2, -4},
        {-7, -2, 4},
        {5, 10, 1},
        {-5, 10, -1},
        {4, 10, 0},
        {INT64_MAX, INT64_MAX, 1},
        {INT64_MIN, 1, INT32_MIN},
        {INT64_MIN, -1, INT32_MAX},
        {kBig, kUnit, 1024},
        {-kBig - kUnit / 2, kUnit, -1025},
        {-kBig - kUnit / 2 + 1, kUnit, -1024},
        {0, 0, 0},
        {3, 0, INT32_MAX},
        {-kBig, 0, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed::div_round_wide(c.n, c.d), c.expected)
            << static_cast<long double>(c.n) << " / " << static_cast<long double>(c.d);
    }
}

// The drawing and tool side's conversions; the expected radians are pi / 2 x 65536 =
// 102943.7 and 2 pi x 65536 = 411774.9 rounded, the angles a quarter, half and tenth of 2^32.
TEST(FixedPoint, AngleToRadians16RoundsHalvesAwayFromZero)
{
    const struct {
        std::int64_t angle;
        std::int32_t radians;
    } cases[] = {{0, 0},
                 {1, 0},
                 {0x40000000, 102944},
                 {0x80000000, 205887},
                 {0xFFFFFFFF, 411775},
                 {-1, 0},
                 {-0x40000000, -102944},
                 {123456789, 11836}};
    for (const auto& c : cases)
        EXPECT_EQ(fixed::angle_to_radians16(c.angle), c.radians) << c.angle;
}

TEST(FixedPoint, TurnsToAngleWrapsTo32Bits)
{
    const struct {
        double turns;
        // A quarter turn back wraps to three quarters, 0xC0000000, and a full turn wraps to 0. A
        // tenth is 429496729.6, rounded up.
        std::uint32_t angle;
    } cases[] = {{0.0, 0u}, {0.25, 0x40000000u}, {0.5, 0x80000000u}, {-0.25, 0xC0000000u},
                 {1.0, 0u}, {0.1, 429496730u}};
    for (const auto& c : cases)
        EXPECT_EQ(fixed::turns_to_angle(c.turns), c.angle) << c.turns;
}

TEST(FixedPoint, DoubleFormsScaleExactly)
{
    // Exact equality is right here because dividing by 65536 only changes a double's exponent; the
    // half turn involves pi and is compared with a small tolerance.
    EXPECT_EQ(fixed::to_double(fixed::kOne), 1.0);
    EXPECT_EQ(fixed::to_double(-3 * fixed::kOne / 2), -1.5);
    EXPECT_EQ(fixed::to_double(1), 1.0 / 65536.0);
    EXPECT_EQ(fixed::angle_to_double(0), 0.0);
    EXPECT_DOUBLE_EQ(fixed::angle_to_double(fixed::kHalfTurn), 3.141592653589793);
    EXPECT_EQ(fixed::to_float(fixed::kOne / 4), 0.25f);
}

} // namespace
