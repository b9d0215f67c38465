/*
 * Checks two matrix builders against hand-worked results: one that turns an upright quad towards
 * the eye and shifts it along the line of sight, and one that blends two matrices element by
 * element. Exact matrices cover the simple and degenerate positions, and geometric properties
 * cover a general one.
 */
#include "battle/scene/stage_matrices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/vec3_ops.h"

namespace {

// Matrices are stored column by column, so column c starts at element 4 * c and column 3, elements
// 12 to 14, is the position.
Vec3f matrices_column(const Mat4& m, int c)
{
    return {m[std::size_t(4 * c)], m[std::size_t(4 * c + 1)], m[std::size_t(4 * c + 2)]};
}

TEST(StageMatrices, BillboardStraightAhead)
{
    Mat4 m;
    billboard_matrix_build(m, {0, 0, 10}, {0, 0, 0}, -1.8f);
    // The eye is 10 units away down the z axis, so the z column points back along -z. The offset
    // of -1.8 moves the position towards the eye, from 10 to 8.2.
    const Mat4 expected = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 8.2f, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(m[std::size_t(i)], expected[std::size_t(i)], 1e-6f) << i;
}

TEST(StageMatrices, BillboardFacesTheEyeUpright)
{
    const Vec3f point{30, 20, -40};
    const Vec3f eye{-5, 2, 7};
    Mat4 m;
    billboard_matrix_build(m, point, eye, 2.0f);
    const Vec3f x = matrices_column(m, 0);
    const Vec3f y = matrices_column(m, 1);
    const Vec3f z = matrices_column(m, 2);
    for (const Vec3f& axis : {x, y, z})
        EXPECT_NEAR(vec3_length(axis), 1.0f, 1e-6f);
    EXPECT_NEAR(vec3_dot(x, y), 0.0f, 1e-6f);
    EXPECT_NEAR(vec3_dot(x, z), 0.0f, 1e-6f);
    EXPECT_NEAR(vec3_dot(y, z), 0.0f, 1e-6f);
    EXPECT_NEAR(x.y, 0.0f, 1e-6f); // level across
    EXPECT_GT(y.y, 0.0f);          // up stays up
    const Vec3f to_eye = vec3_normalize(vec3_sub(eye, point));
    EXPECT_NEAR(vec3_dot(z, to_eye), 1.0f, 1e-6f);
    // Two units further from the eye than the point.
    const Vec3f at = matrices_column(m, 3);
    EXPECT_NEAR(vec3_length(vec3_sub(at, eye)), vec3_length(vec3_sub(point, eye)) + 2.0f, 1e-4f);
    EXPECT_EQ(m[3], 0.0f);
    EXPECT_EQ(m[7], 0.0f);
    EXPECT_EQ(m[11], 0.0f);
    EXPECT_EQ(m[15], 1.0f);
}

// With point and eye equal there is no direction to face. The axes become zero rather than NaN,
// and the offset of 5 has nothing to act along, so the position stays at the point.
TEST(StageMatrices, BillboardAtTheEyeIsZeroAxes)
{
    Mat4 m;
    billboard_matrix_build(m, {1, 2, 3}, {1, 2, 3}, 5.0f);
    const Mat4 expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1};
    EXPECT_EQ(m, expected);
}

TEST(StageMatrices, LerpIsElementwise)
{
    Mat4 a;
    Mat4 b;
    for (int i = 0; i < 16; ++i) {
        a[std::size_t(i)] = float(i);
        b[std::size_t(i)] = float(100 - 3 * i);
    }
    Mat4 out;
    for (const float t : {0.0f, 0.25f, 1.0f, 1.5f}) {
        mat4_lerp(out, a, b, t);
        // For i = 4 the ends are 4 and 88, so t = 0.25 gives 25. At t = 1.5 the result is 130,
        // beyond the second end, which shows that t is not clamped.
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(out[std::size_t(i)], float(i) + (float(100 - 3 * i) - float(i)) * t);
    }
    // The output may be the same matrix as the first input, and the function returns a reference
    // to its output.
    EXPECT_EQ(&mat4_lerp(a, a, b, 1.0f), &a);
    EXPECT_EQ(a, b);
}

} // namespace
