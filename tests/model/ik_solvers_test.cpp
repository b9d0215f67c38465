/*
 * Runs the two-bone, one-bone and aim solvers and judges them by the joint positions read back
 * from the matrices they write. Expected knees and feet come from an included table for general
 * poses, and from hand-worked numbers for aiming, full reach and degenerate input. Matrices hold
 * their columns one after another, so a joint's position sits in elements 12 to 14.
 */
#include "model/ik_solvers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/mat4_transform.h"

namespace {

#include "model/ik_expected.inc"

Mat4 ik_matrix_of(const float* values)
{
    Mat4 m{};
    for (int i = 0; i < 16; ++i)
        m[std::size_t(i)] = values[i];
    return m;
}

bool ik_finite(const Mat4& m)
{
    for (const float v : m)
        if (!std::isfinite(v))
            return false;
    return true;
}

TEST(IkSolvers, TwoBonesAgainstTheLawOfCosines)
{
    for (const auto& row : kIkRows) {
        // A row holds the root matrix in 0 to 15, the target in 16 to 18, the two bone lengths in
        // 19 and 20, a flag in 21, the knee in 22 to 24 and the foot in 25 to 27.
        const Mat4 root = ik_matrix_of(row);
        const Vec3f target{row[16], row[17], row[18]};
        Mat4 j1;
        Mat4 j2;
        Mat4 j3;
        ik_two_bone(target, root, row[19], row[20], row[21] != 0.0f, j1, j2, j3);
        const Vec3f knee = mat4_translation_of(j2);
        const Vec3f foot = mat4_translation_of(j3);
        const Vec3f hip = mat4_translation_of(j1);
        EXPECT_NEAR(knee.x, row[22], 2e-4f);
        EXPECT_NEAR(knee.y, row[23], 2e-4f);
        EXPECT_NEAR(knee.z, row[24], 2e-4f);
        EXPECT_NEAR(foot.x, row[25], 2e-4f);
        EXPECT_NEAR(foot.y, row[26], 2e-4f);
        EXPECT_NEAR(foot.z, row[27], 2e-4f);
        // Compared exactly: the solver may turn the first joint but must not move it.
        EXPECT_EQ(hip, mat4_translation_of(root));
    }
}

TEST(IkSolvers, AimTurnsTheXAxisAtTheTarget)
{
    Mat4 joint;
    mat4_rotation_y(joint, 0.7f);
    joint[12] = 1.0f;
    joint[13] = 2.0f;
    Mat4 aimed;
    // From the joint at (1, 2, 0) the target is (3, 4, 0) away: length 5, direction (0.6, 0.8, 0).
    const float distance = ik_aim({4.0f, 6.0f, 0.0f}, joint, aimed);
    EXPECT_NEAR(distance, 5.0f, 1e-5f);
    const Vec3f x = mat4_transform_vector({1.0f, 0.0f, 0.0f}, aimed);
    EXPECT_NEAR(x.x, 0.6f, 1e-5f);
    EXPECT_NEAR(x.y, 0.8f, 1e-5f);
    EXPECT_NEAR(x.z, 0.0f, 1e-5f);

    EXPECT_EQ(ik_aim({1.0f, 2.0f, 0.0f}, joint, aimed), 0.0f);
    EXPECT_EQ(aimed, joint) << "a target at the joint turns nothing";

    Mat4 j1;
    Mat4 j2;
    ik_one_bone({4.0f, 6.0f, 0.0f}, joint, 2.5f, j1, j2);
    const Vec3f end = mat4_translation_of(j2);
    // The bone runs 2.5 along the aim: (1, 2) + 2.5 * (0.6, 0.8) = (2.5, 4).
    EXPECT_NEAR(end.x, 2.5f, 1e-5f);
    EXPECT_NEAR(end.y, 4.0f, 1e-5f);
}

TEST(IkSolvers, AtFullReachTheChainIsStraight)
{
    Mat4 root;
    mat4_identity(root);
    Mat4 j1;
    Mat4 j2;
    Mat4 j3;
    ik_two_bone({0.0f, 3.0f, 0.0f}, root, 1.0f, 2.0f, true, j1, j2, j3);
    EXPECT_NEAR(mat4_translation_of(j2).y, 1.0f, 1e-6f);
    EXPECT_NEAR(mat4_translation_of(j3).y, 3.0f, 1e-6f);
    // The target is 9 away but the bones reach only 1 + 2, so the foot stops at 3.
    ik_two_bone({0.0f, 9.0f, 0.0f}, root, 1.0f, 2.0f, false, j1, j2, j3);
    EXPECT_NEAR(mat4_translation_of(j3).y, 3.0f, 1e-6f) << "towards the target, short of it";
    EXPECT_NEAR(mat4_translation_of(j3).x, 0.0f, 1e-6f);
}

struct IkDegenerateCase {
    const char* name;
    Vec3f target;
    float upper;
    float lower;
    float foot_x; // straight along the root's x axis (or the aim)
};

// Without the guard the cosines divide by zero and NaN reaches every matrix below.
TEST(IkSolvers, ShortBonesAndATargetAtTheJointStayFinite)
{
    // Each case expects a straight chain, so foot_x is upper + lower even where the target is
    // nearer than that.
    const IkDegenerateCase cases[] = {
        {"target at the joint", {0.0f, 0.0f, 0.0f}, 1.0f, 1.5f, 2.5f},
        {"zero upper bone", {1.0f, 0.0f, 0.0f}, 0.0f, 1.5f, 1.5f},
        {"zero lower bone", {0.5f, 0.0f, 0.0f}, 1.0f, 0.0f, 1.0f},
        {"both zero", {0.5f, 0.0f, 0.0f}, 0.0f, 0.0f, 0.0f},
        {"target a hair off the joint", {1e-7f, 0.0f, 0.0f}, 1.0f, 1.0f, 2.0f},
    };
    for (const IkDegenerateCase& c : cases) {
        Mat4 root;
        mat4_identity(root);
        Mat4 j1;
        Mat4 j2;
        Mat4 j3;
        ik_two_bone(c.target, root, c.upper, c.lower, true, j1, j2, j3);
        EXPECT_TRUE(ik_finite(j1) && ik_finite(j2) && ik_finite(j3)) << c.name;
        EXPECT_NEAR(mat4_translation_of(j3).x, c.foot_x, 1e-5f) << c.name;
    }
}

} // namespace
