/*
 * Checks the limb solvers against values worked out by hand, in 16.16 fixed point where kOne is
 * 1.0. Single aims and triangle angles come first, then the two-bone and one-bone chains, whose
 * frames are judged by their origins. The checks on reach and bone length allow a few raw units
 * for rounding.
 */
#include "world/pose/limb_solvers.h"

#include <gtest/gtest.h>

#include <cmath>

#include "world/fixed/fixed_point.h"
#include "world/fixed/frame_math.h"

namespace {

using fixed::kOne;

FixedFrame identity_at(std::int32_t x, std::int32_t y, std::int32_t z)
{
    return {{kOne, 0, 0}, {0, kOne, 0}, {0, 0, kOne}, {x, y, z}};
}

// Works in raw 16.16 units, so a result of 16.0 means 16 / 65536, about 0.00024. Subtracting as
// double keeps far-apart coordinates from overflowing 32 bits.
double distance(const std::int32_t* a, const fixed::Vec3& b)
{
    const double dx = a[0] - double{static_cast<double>(b.x)};
    const double dy = a[1] - static_cast<double>(b.y);
    const double dz = a[2] - static_cast<double>(b.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST(LimbSolvers, AimAlongTheAxesAndAtTheOrigin)
{
    // -1 cannot be a distance, so the first check on d also proves that the solver wrote it.
    std::int32_t d = -1;
    const FixedFrame p = identity_at(0, 0, 0);
    const FixedFrame a = frame_aim_at({5 * kOne, 0, 0}, p, d);
    EXPECT_EQ(d, 327680);
    EXPECT_EQ(a.x_axis[0], kOne);
    EXPECT_EQ(a.y_axis[1], kOne);
    EXPECT_EQ(a.z_axis[2], kOne);

    const FixedFrame b = frame_aim_at({0, 0, 3 * kOne}, p, d);
    EXPECT_EQ(d, 3 * kOne);
    // A quarter turn about y: x onto z, z onto -x.
    EXPECT_EQ(b.x_axis[0], 0);
    EXPECT_EQ(b.x_axis[2], kOne);
    EXPECT_EQ(b.y_axis[1], kOne);
    EXPECT_EQ(b.z_axis[0], -kOne);

    // Target and parent origin coincide, so there is no direction to aim along: the distance is 0
    // and the x axis stays the parent's.
    const FixedFrame c = frame_aim_at({7, 8, 9}, identity_at(7, 8, 9), d);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(c.x_axis[0], kOne);
}

TEST(LimbSolvers, TriangleAngles)
{
    // Sides a and b enclose the angle and c faces it: cosine = (a^2 + b^2 - c^2) / 2ab. Sides 1,
    // 1, 2 give (1 + 1 - 4) / 2 = -1, a flat angle, and 3, 4, 5 give 0, a right angle.
    const struct {
        std::int32_t a, b, c, cosine, sine;
    } cases[] = {
        {kOne, kOne, 2 * kOne, -kOne, 0},
        {kOne, kOne, 0, kOne, 0},
        {3 * kOne, 4 * kOne, 5 * kOne, 0, kOne},
        {kOne, kOne, kOne, 32768, 56756}, // 60 degrees: sin = 0.866025 x 65536 = 56755.8
    };
    for (const auto& c : cases) {
        std::int32_t co = 0, si = 0;
        triangle_angle(c.a, c.b, c.c, co, si);
        EXPECT_EQ(co, c.cosine) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(si, c.sine) << c.a << " " << c.b << " " << c.c;
    }
}

TEST(LimbSolvers, TwoBonesLieStraightAtFullReach)
{
    FixedFrame k, a, f;
    two_bone_solve({2 * kOne, 0, 0}, identity_at(0, 0, 0), kOne, kOne, 0, k, a, f);
    EXPECT_EQ(a.origin[0], kOne);
    EXPECT_EQ(a.origin[1], 0);
    EXPECT_EQ(f.origin[0], 2 * kOne);
    EXPECT_EQ(f.origin[1], 0);
    // Out of reach the chain points at the target, however far.
    two_bone_solve({0, 10 * kOne, 0}, identity_at(0, 0, 0), kOne, kOne, 1, k, a, f);
    EXPECT_EQ(f.origin[0], 0);
    EXPECT_EQ(f.origin[1], 2 * kOne);
}

TEST(LimbSolvers, TwoBonesReachATargetInRange)
{
    FixedFrame p;
    rotation_from_angles(0x10000000u, 0x20000000u, 0xF0000000u, p);
    p.origin[0] = 3 * kOne;
    p.origin[1] = -kOne;
    p.origin[2] = kOne / 3;
    // Bones of 1.0 and 1.5 can reach distances from 0.5 to 2.5, and the targets must stay between
    // these limits. The second, for example, is about 1.92 from the parent origin.
    const fixed::Vec3 targets[] = {
        {3 * kOne + 65470, -kOne, kOne / 3}, // 1.999 away along x
        {4 * kOne, kOne / 2, kOne},
        {2 * kOne, -2 * kOne, -kOne},
    };
    for (const fixed::Vec3& t : targets) {
        for (const std::uint8_t bend : {std::uint8_t{0}, std::uint8_t{1}}) {
            FixedFrame k, a, f;
            two_bone_solve(t, p, kOne, 3 * kOne / 2, bend, k, a, f);
            EXPECT_LT(distance(f.origin, t), 16.0) << "the foot reaches the target";
            const fixed::Vec3 knee{a.origin[0], a.origin[1], a.origin[2]};
            EXPECT_NEAR(distance(k.origin, knee), kOne, 8.0) << "the upper bone keeps its length";
        }
    }
}

TEST(LimbSolvers, BendFlagMirrorsTheKnee)
{
    FixedFrame k0, a0, f0, k1, a1, f1;
    // 65470 is just under 1.0, so with two bones of 1.0 the triangle is nearly equilateral and the
    // knee stands about 0.87 off the x axis.
    const fixed::Vec3 t{65470, 0, 0};
    two_bone_solve(t, identity_at(0, 0, 0), kOne, kOne, 0, k0, a0, f0);
    two_bone_solve(t, identity_at(0, 0, 0), kOne, kOne, 1, k1, a1, f1);
    EXPECT_GT(a0.origin[1], 0);
    EXPECT_EQ(a1.origin[1], -a0.origin[1]);
    EXPECT_EQ(a1.origin[0], a0.origin[0]);
}

TEST(LimbSolvers, OneBoneEndsAtItsLength)
{
    FixedFrame k, e;
    // The way from (1, 0, 0) to the target is (-1, 0, -4), of length sqrt(17). The bone covers 2.0
    // of it and ends near x 0.515, z -1.940.
    one_bone_solve({0, 0, -4 * kOne}, identity_at(kOne, 0, 0), 2 * kOne, k, e);
    EXPECT_NEAR(e.origin[0], kOne - 2 * kOne / std::sqrt(17.0), 4.0);
    EXPECT_NEAR(e.origin[2], -8 * kOne / std::sqrt(17.0), 4.0);
}

} // namespace
