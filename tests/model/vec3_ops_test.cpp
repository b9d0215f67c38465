/*
 * Checks the vector helpers with small whole numbers, which floats hold exactly, so most results
 * can be compared for equality.
 */
#include "model/vec3_ops.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Vec3Ops, ArithmeticByComponent)
{
    const Vec3f a{1, -2, 3};
    const Vec3f b{4, 5, -6};
    EXPECT_EQ(vec3_add(a, b), (Vec3f{5, 3, -3}));
    EXPECT_EQ(vec3_sub(a, b), (Vec3f{-3, -7, 9}));
    EXPECT_EQ(vec3_scale(a, -2), (Vec3f{-2, 4, -6}));
    EXPECT_EQ(vec3_dot(a, b), 4.0f - 10.0f - 18.0f);
    // Hand-worked: (-2 * -6 - 3 * 5, 3 * 4 - 1 * -6, 1 * 5 - -2 * 4).
    EXPECT_EQ(vec3_cross(a, b), (Vec3f{-3, 18, 13}));
    EXPECT_EQ(vec3_cross(Vec3f{1, 0, 0}, Vec3f{0, 1, 0}), (Vec3f{0, 0, 1}));
    // The square root of 4 + 9 + 36.
    EXPECT_EQ(vec3_length(Vec3f{2, 3, 6}), 7.0f);
}

TEST(Vec3Ops, NormalizeKeepsTheZeroVector)
{
    EXPECT_EQ(vec3_normalize(Vec3f{0, 0, 0}), (Vec3f{0, 0, 0}));
    // Length 5 gives 0.6 and 0.8, which floats can't hold exactly, hence the tolerant comparison.
    const Vec3f unit = vec3_normalize(Vec3f{0, 3, 4});
    EXPECT_FLOAT_EQ(unit.y, 0.6f);
    EXPECT_FLOAT_EQ(unit.z, 0.8f);
    // A length that is not a number is not greater than 0: the input comes back.
    const Vec3f nan = vec3_normalize(Vec3f{NAN, 1, 1});
    // NaN never equals itself, so x needs isnan.
    EXPECT_TRUE(std::isnan(nan.x));
    EXPECT_EQ(nan.y, 1.0f);
}

} // namespace
