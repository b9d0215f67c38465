/*
 * Checks quaternion extraction and the blend of two transforms against rows from an included
 * table, then a hand-built pair at weights 0 and 1.
 */
#include "battle/scene/transform_blend.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

#include "battle/scene/transform_blend_expected.inc"

Mat4 blend_matrix_at(const float* values)
{
    Mat4 m{};
    for (int i = 0; i < 16; ++i)
        m[std::size_t(i)] = values[i];
    return m;
}

TEST(TransformBlend, QuaternionOfRotationsUpToSign)
{
    // A row is a matrix of 16 floats, then the expected x, y, z, w.
    for (const auto& row : kQuatRows) {
        const Quat q = quat_from_matrix(blend_matrix_at(row));
        // A quaternion and its negation are the same rotation, so the result is flipped to the
        // expected side before comparing.
        const float dot = q.x * row[16] + q.y * row[17] + q.z * row[18] + q.w * row[19];
        const float sign = dot < 0.0f ? -1.0f : 1.0f;
        EXPECT_NEAR(q.x * sign, row[16], 2e-6f);
        EXPECT_NEAR(q.y * sign, row[17], 2e-6f);
        EXPECT_NEAR(q.z * sign, row[18], 2e-6f);
        EXPECT_NEAR(q.w * sign, row[19], 2e-6f);
    }
}

TEST(TransformBlend, ShorterArcNormalisedBlend)
{
    // A row holds two matrices, the weight at 32 and the expected matrix from 33.
    for (const auto& row : kBlendRows) {
        Mat4 out;
        Mat4& result = transform_blend(out, blend_matrix_at(row), blend_matrix_at(row + 16), row[32]);
        EXPECT_EQ(&result, &out);
        // Elements 12 and up hold the translation, which gets a looser tolerance.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(out[std::size_t(i)], row[33 + i], i >= 12 ? 2e-5f : 3e-6f) << i << " at " << row[32];
    }
}

TEST(TransformBlend, ScaleIsLostAndEndsAreKept)
{
    Mat4 a;
    mat4_identity(a);
    a[0] = 2.0f; // scaled x axis
    a[12] = 1.0f;
    Mat4 b;
    mat4_rotation_y(b, 0.5f);
    b[13] = 4.0f;
    Mat4 out;
    // Even at weight 0 the x axis comes back with length 1, not 2.
    transform_blend(out, a, b, 0.0f);
    EXPECT_NEAR(out[0], 1.0f, 1e-6f) << "rotation only";
    EXPECT_EQ(out[12], 1.0f);
    transform_blend(out, a, b, 1.0f);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(out[std::size_t(i)], b[std::size_t(i)], 1e-6f) << i;
    EXPECT_EQ(out[13], 4.0f);
    EXPECT_EQ(out[15], 1.0f);
}

} // namespace
