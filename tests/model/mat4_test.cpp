/*
 * Checks the 4x4 matrix builders, product, two inverses and the point and vector transforms,
 * against an included table of expected results and small hand-worked cases. Elements are stored
 * column by column, so element (row r, column c) is at 4 * c + r and a translation fills 12 to 14.
 * A product applies its first operand first, which makes mat4_multiply(out, a, b) the matrix b *
 * a. The functions return their output by reference, and the tests nest calls on that basis.
 */
#include "model/mat4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/mat4_inverse.h"
#include "model/mat4_transform.h"
#include "model/vec3f.h"

namespace {

constexpr float kMat4HalfTurn = 3.14159265f;

struct Mat4NumpyCase {
    Mat4 a;
    Mat4 b;
    // The one input for both results below: taken as a point it gives projected, taken as a
    // direction it gives vector.
    float p[3];
    Mat4 product; // b * a
    Mat4 inverse; // of a
    float projected[3];
    float vector[3];
};

const Mat4NumpyCase kMat4NumpyCases[] = {
#include "model/mat4_expected.inc"
};

// Elements within a tolerance scaled by the largest magnitude of the expected matrix.
void mat4_expect_near(const Mat4& got, const Mat4& expected, float relative)
{
    // Starting from 1 keeps the tolerance from shrinking towards zero when all the expected
    // elements are small.
    float largest = 1.0f;
    for (float v : expected)
        largest = std::max(largest, std::fabs(v));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(got[i], expected[i], relative * largest) << "element " << i;
}

Mat4 mat4_test_identity()
{
    Mat4 m;
    return mat4_identity(m);
}

TEST(Mat4, BuildersWriteTheWholeMatrix)
{
    const float c = std::cos(0.5f);
    const float s = std::sin(0.5f);
    struct Case {
        const char* name;
        Mat4& (*build)(Mat4&);
        Mat4 expected;
    };
    const Case cases[] = {
        {"identity",
         [](Mat4& m) -> Mat4& { return mat4_identity(m); },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"translation",
         [](Mat4& m) -> Mat4& { return mat4_translation(m, 2, -3, 4); },
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, -3, 4, 1}},
        {"scale",
         [](Mat4& m) -> Mat4& { return mat4_scale(m, 2, -3, 4); },
         {2, 0, 0, 0, 0, -3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
        {"rotation x",
         [](Mat4& m) -> Mat4& { return mat4_rotation_x(m, 0.5f); },
         {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}},
        {"rotation y",
         [](Mat4& m) -> Mat4& { return mat4_rotation_y(m, 0.5f); },
         {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}},
        {"rotation z",
         [](Mat4& m) -> Mat4& { return mat4_rotation_z(m, 0.5f); },
         {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Mat4 m;
        // An element the builder fails to write stays NaN, and NaN equals nothing, so the
        // comparison below would fail.
        m.fill(std::numeric_limits<float>::quiet_NaN());
        Mat4& returned = test.build(m);
        // Nested calls depend on getting the output itself back, not a copy.
        EXPECT_EQ(&returned, &m);
        EXPECT_EQ(m, test.expected);
    }
}

TEST(Mat4, RotationAboutYTurnsForwardTowardsX)
{
    Mat4 m;
    // A turn by t about y takes (0, 0, 1) to (sin t, 0, cos t), which fixes the sign of the angle.
    const Vec3f forward = mat4_transform_vector({0, 0, 1}, mat4_rotation_y(m, 0.3f));
    EXPECT_FLOAT_EQ(forward.x, std::sin(0.3f));
    EXPECT_FLOAT_EQ(forward.y, 0.0f);
    EXPECT_FLOAT_EQ(forward.z, std::cos(0.3f));
}

TEST(Mat4, MultiplyAppliesTheFirstOperandFirst)
{
    Mat4 move;
    Mat4 turn;
    Mat4 both;
    // The origin moves to (1, 0, 0) and the quarter turn then takes it to (0, 0, -1). In the other
    // order the turn would leave the origin alone and the result would be (1, 0, 0).
    mat4_multiply(both, mat4_translation(move, 1, 0, 0), mat4_rotation_y(turn, kMat4HalfTurn / 2));
    const Vec3f origin = point_transform_project({0, 0, 0}, both);
    EXPECT_NEAR(origin.x, 0.0f, 1e-6f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-6f);
    EXPECT_NEAR(origin.z, -1.0f, 1e-6f);
}

TEST(Mat4, ProductsMatchTheModel)
{
    for (const Mat4NumpyCase& test : kMat4NumpyCases) {
        Mat4 out;
        EXPECT_EQ(&mat4_multiply(out, test.a, test.b), &out);
        mat4_expect_near(out, test.product, 2e-6f);

        // The output may be either operand.
        Mat4 a = test.a;
        mat4_multiply(a, a, test.b);
        // Exact equality holds because the same arithmetic runs on the same inputs; a difference
        // means an operand was overwritten before it was fully read.
        EXPECT_EQ(a, out);
        Mat4 b = test.b;
        mat4_multiply(b, test.a, b);
        EXPECT_EQ(b, out);
        Mat4 square = test.a;
        Mat4 expected;
        mat4_multiply(expected, test.a, test.a);
        // The hardest overlap: both operands and the output share one storage.
        mat4_multiply(square, square, square);
        EXPECT_EQ(square, expected);
    }
}

TEST(Mat4, InversesMatchTheModelAndUndoTheMatrix)
{
    for (const Mat4NumpyCase& test : kMat4NumpyCases) {
        Mat4 inverse;
        EXPECT_EQ(&mat4_inverse(inverse, test.a), &inverse);
        mat4_expect_near(inverse, test.inverse, 1e-5f);
        Mat4 undone;
        // The looser tolerance leaves room for the rounding of the inverse and of the product
        // together.
        mat4_expect_near(mat4_multiply(undone, test.a, inverse), mat4_test_identity(), 1e-4f);
        Mat4 in_place = test.a;
        mat4_inverse(in_place, in_place);
        EXPECT_EQ(in_place, inverse);
    }
}

TEST(Mat4, SingularMatricesInvertToTheIdentity)
{
    // Elements 4 to 7 are the whole of column 1.
    Mat4 zero_column = kMat4NumpyCases[0].a;
    for (int r = 0; r < 4; ++r)
        zero_column[4 + r] = 0.0f;
    // Stepping by 4 from element 2 crosses the columns, so this clears row 2.
    Mat4 zero_row = kMat4NumpyCases[1].a;
    for (int c = 0; c < 4; ++c)
        zero_row[4 * c + 2] = 0.0f;
    // Columns 0 and 1 are equal, so the matrix is singular although no row or column is zero; this
    // shows only once elimination has begun.
    const Mat4 twin_columns = {1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 0, 0, 5, 0, 0, 1};
    const Mat4 zero{};
    // Not singular in exact arithmetic, but 1e-21 is a pivot small enough to be treated as zero.
    // With 1e-19 accepted further down, the two cases bracket the limit.
    const Mat4 tiny = {1e-21f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const Mat4& m : {zero_column, zero_row, twin_columns, zero, tiny}) {
        Mat4 out;
        // Sevens would show through if the singular path returned without writing the output.
        out.fill(7.0f);
        EXPECT_EQ(mat4_inverse(out, m), mat4_test_identity());
    }
    // Just above the limit the pivot still divides.
    const Mat4 small = {1e-19f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Mat4 out;
    // The first element of a diagonal matrix inverts to its reciprocal, 1 / 1e-19 = 1e19, which
    // still fits in a float.
    EXPECT_FLOAT_EQ(mat4_inverse(out, small)[0], 1e19f);
}

TEST(Mat4, InverseOfARotationIsItsTranspose)
{
    Mat4 x;
    Mat4 y;
    Mat4 z;
    Mat4 rotation;
    mat4_multiply(rotation, mat4_rotation_x(x, 0.7f), mat4_rotation_y(y, -1.9f));
    // The turn about z is applied last, and the output doubles as the first operand. Three mixed
    // axes give a rotation that is not symmetric, so a missing transpose cannot pass unnoticed.
    mat4_multiply(rotation, rotation, mat4_rotation_z(z, 2.6f));
    Mat4 transpose;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r)
            transpose[4 * c + r] = rotation[4 * r + c];
    }
    Mat4 inverse;
    mat4_expect_near(mat4_inverse(inverse, rotation), transpose, 1e-6f);
}

TEST(Mat4, TransformsOfPointsAndVectors)
{
    for (const Mat4NumpyCase& test : kMat4NumpyCases) {
        const Vec3f p{test.p[0], test.p[1], test.p[2]};
        const Vec3f projected = point_transform_project(p, test.a);
        const Vec3f vector = mat4_transform_vector(p, test.a);
        const float got[2][3] = {{projected.x, projected.y, projected.z}, {vector.x, vector.y, vector.z}};
        for (int i = 0; i < 3; ++i) {
            // The tolerance is relative above a magnitude of 1 and a flat 1e-4 below it, so
            // expected values near zero do not demand an exact match.
            EXPECT_NEAR(got[0][i], test.projected[i], 1e-4f * std::max(1.0f, std::fabs(test.projected[i])));
            EXPECT_NEAR(got[1][i], test.vector[i], 1e-4f * std::max(1.0f, std::fabs(test.vector[i])));
        }
        EXPECT_EQ(mat4_translation_of(test.a), (Vec3f{test.a[12], test.a[13], test.a[14]}));
    }
}

TEST(Mat4, ProjectionDividesUnlessWIsZero)
{
    // Row 3 = (0, 0, 1, 0): w is the point's z.
    const Mat4 perspective = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 1, 5, 6, 7, 0};
    // Before the divide the point is (2 + 5, 3 + 6, 8 + 7) = (7, 9, 15) with w = 2, which gives
    // (3.5, 4.5, 7.5).
    EXPECT_EQ(point_transform_project({1, 1, 2}, perspective), (Vec3f{3.5f, 4.5f, 7.5f}));
    // With z = 0 w is 0 too, and (7, 9, 7) comes back undivided instead of as infinities.
    EXPECT_EQ(point_transform_project({1, 1, 0}, perspective), (Vec3f{7, 9, 7}));
    // A NaN in z makes w NaN as well. It must reach the result and not be hidden by the branch for
    // a zero w.
    const Vec3f nan_w = point_transform_project({1, 1, std::numeric_limits<float>::quiet_NaN()}, perspective);
    EXPECT_TRUE(std::isnan(nan_w.x));
}

TEST(Mat4, VectorTransformIgnoresTheTranslation)
{
    Mat4 move;
    mat4_translation(move, 10, 20, 30);
    // A direction has no position, so the move by (10, 20, 30) must not show; the same numbers
    // taken as a point do shift.
    EXPECT_EQ(mat4_transform_vector({1, -2, 3}, move), (Vec3f{1, -2, 3}));
    EXPECT_EQ(point_transform_project({1, -2, 3}, move), (Vec3f{11, 18, 33}));
}

} // namespace

namespace {

TEST(Mat4AffineInverse, UndoesRigidScaledTransformsAndRefusesSingularOnes)
{
    Mat4 turn, scale, move, m;
    mat4_rotation_z(turn, 0.7f);
    mat4_scale(scale, 2.0f, 0.5f, 3.0f);
    mat4_translation(move, 4.0f, -5.0f, 6.0f);
    // Scaled first, then turned, then moved. The three scale factors differ, so simply transposing
    // the upper 3x3 part would not give the inverse.
    mat4_multiply(m, scale, turn);
    mat4_multiply(m, m, move);
    Mat4 affine, general;
    mat4_affine_inverse(affine, m);
    // The general inverse serves as the reference, since both must agree on an affine matrix.
    mat4_inverse(general, m);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(affine[std::size_t(i)], general[std::size_t(i)], 1e-6f) << i;
    Mat4 flat;
    mat4_scale(flat, 1.0f, 0.0f, 1.0f);
    Mat4 identity;
    mat4_identity(identity);
    // A zero scale in y flattens space and cannot be undone, so the identity is expected. The call
    // also uses one matrix as input and output.
    EXPECT_EQ(mat4_affine_inverse(flat, flat), identity);
}

} // namespace
