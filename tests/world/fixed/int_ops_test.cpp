/*
 * Pins down how the integer helpers overflow: wrap_index reduces its counter as an unsigned
 * number, and vector sums and differences wrap in each component instead of saturating.
 */
#include "world/fixed/int_ops.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "world/fixed/vec3_ops.h"

namespace {

// Remainders of the 32-bit pattern read unsigned, worked out by hand: -1 is 2^32 - 1,
// INT32_MIN is 2^31.
TEST(IntOpsWrapIndex, ReadsTheCounterUnsignedModuloTheRows)
{
    struct Case {
        std::int32_t v;
        std::int32_t n;
        std::int32_t row;
    };
    const Case cases[] = {
        {0, 60, 0},
        {59, 60, 59},
        {60, 60, 0},
        {-1, 60, 15},
        {-60, 60, 16},
        {std::numeric_limits<std::int32_t>::min(), 60, 8},
        {std::numeric_limits<std::int32_t>::max(), 60, 7},
        {-1, 1, 0},
    };
    // For -60 the pattern is 2^32 - 60; since 2^32 leaves 16 modulo 60, the row is 16, where a
    // signed remainder would give 0.
    for (const Case& c : cases) {
        EXPECT_EQ(fixed::wrap_index(c.v, c.n), c.row) << c.v << " mod " << c.n;
    }
}

TEST(IntOpsVectors, SumsAndDifferencesWrapEachComponent)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(fixed::vec_add({kMax, 1, -3}, {1, 2, 3}), (fixed::Vec3{kMin, 3, 0}));
    // 0 - INT32_MIN has no positive 32-bit value and wraps back to INT32_MIN.
    EXPECT_EQ(fixed::vec_sub({kMin, 5, 0}, {1, 7, kMin}), (fixed::Vec3{kMax, -2, kMin}));
}

} // namespace
