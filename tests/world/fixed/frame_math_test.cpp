/*
 * Checks the fixed-point frame and quaternion functions in three ways: bit for bit against tables
 * of expected integers, within a tolerance against the same formulas in double precision, and on
 * hand-made edge cases. A table row holds raw integers, which frame_of and axes_of turn into a
 * FixedFrame; the function under test runs on it, and the expect helpers compare the result and
 * name the row on a mismatch. Frame and quaternion entries are 16.16, so 65536 is 1.0, while an
 * angle spreads one full turn over 32 bits. The tables are included after the case types because
 * their rows are made of them.
 */
#include "world/fixed/frame_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "world/fixed/fixed_point.h"

namespace {

// The nine axis entries are stored axis by axis: x in 0..2, y in 3..5, z in 6..8. The helpers
// below rely on this order.
struct RotationCase {
    std::uint32_t angles[3];
    std::int32_t axes[9];
};
// Twelve integers make a full frame: the nine axis entries first, then the origin in 9..11.
struct ComposeCase {
    std::int32_t parent[12];
    std::int32_t child[12];
    std::int32_t expected[12];
};
struct AdvanceCase {
    std::int32_t frame[12];
    std::int32_t distance;
    std::int32_t expected[12];
};
// One row covers both directions: axes to quat, then that quaternion to back. The last need not
// equal axes, since both conversions round.
struct QuatCase {
    std::int32_t axes[9];
    std::int32_t quat[4];
    std::int32_t back[9];
};
struct NormalizeCase {
    std::int32_t in[4];
    std::int32_t out[4];
};
struct SlerpCase {
    std::int32_t q0[4];
    std::int32_t q1[4];
    // Interpolation factor in 16.16: 0 is the first input, 32768 is halfway.
    std::int32_t t;
    std::int32_t out[4];
};
struct BlendCase {
    std::int32_t a[12];
    std::int32_t b[12];
    std::int32_t t;
    std::int32_t out[12];
};

#include "world/fixed/frame_math_expected.inc"

// Taking the array by reference to exactly 12 elements makes a nine-entry row a compile error
// instead of a read past its end.
FixedFrame frame_of(const std::int32_t (&v)[12])
{
    // Left uninitialized on purpose of the loop below, which writes all three entries of each axis
    // and of the origin.
    FixedFrame f;
    for (int i = 0; i < 3; ++i) {
        f.x_axis[i] = v[i];
        f.y_axis[i] = v[3 + i];
        f.z_axis[i] = v[6 + i];
        f.origin[i] = v[9 + i];
    }
    return f;
}

FixedFrame axes_of(const std::int32_t (&v)[9])
{
    // Zeroed because the loop fills only the axes; the origin would otherwise be indeterminate.
    FixedFrame f{};
    for (int i = 0; i < 3; ++i) {
        f.x_axis[i] = v[i];
        f.y_axis[i] = v[3 + i];
        f.z_axis[i] = v[6 + i];
    }
    return f;
}

// Takes a plain pointer so that it accepts both a nine-entry row and the first nine entries of a
// twelve-entry one, as expect_frame passes. The caller must supply at least nine values.
void expect_axes(const FixedFrame& f, const std::int32_t* v, const char* what, int row)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.x_axis[i], v[i]) << what << " row " << row << " x[" << i << "]";
        EXPECT_EQ(f.y_axis[i], v[3 + i]) << what << " row " << row << " y[" << i << "]";
        EXPECT_EQ(f.z_axis[i], v[6 + i]) << what << " row " << row << " z[" << i << "]";
    }
}

void expect_frame(const FixedFrame& f, const std::int32_t (&v)[12], const char* what, int row)
{
    expect_axes(f, v, what, row);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.origin[i], v[9 + i]) << what << " row " << row << " origin[" << i << "]";
    }
}

// Compares the four components as one value, so the message prints them all; a bare mismatch would
// not say which component is off.
void expect_quat(const FixedQuat& q, const std::int32_t (&v)[4], const char* what, int row)
{
    EXPECT_EQ(q, (FixedQuat{v[0], v[1], v[2], v[3]}))
        << what << " row " << row << ": " << q.x << " " << q.y << " " << q.z << " " << q.w;
}

// Maps 2^32 to one full turn: 0x40000000 is 2^30, a quarter of the range, and gives pi / 2. The
// cast comes first so that the arithmetic is done in double and cannot wrap.
double turn_radians(std::uint32_t a)
{
    return static_cast<double>(a) * 2.0 * std::numbers::pi / 4294967296.0;
}

TEST(FrameMath, Round32HalvesGoAwayFromZero)
{
    // One half in the scale of round32, which divides by 2^32. So 3 * half stands for 1.5 and must
    // give 2, and half - 1 falls just short and gives 0.
    const std::int64_t half = std::int64_t{1} << 31;
    EXPECT_EQ(fixed::round32(half), 1);
    EXPECT_EQ(fixed::round32(half - 1), 0);
    EXPECT_EQ(fixed::round32(-half), -1);
    EXPECT_EQ(fixed::round32(-half + 1), 0);
    EXPECT_EQ(fixed::round32(3 * half), 2);
    EXPECT_EQ(fixed::round32(-3 * half), -2);
    // Not clamped: a value above the 32-bit range stays whole.
    EXPECT_EQ(fixed::round32(std::int64_t{1} << 62), std::int64_t{1} << 30);
}

TEST(FrameMath, RotationMatchesTheExactModel)
{
    int row = 0;
    for (const RotationCase& c : kRotationCases) {
        FixedFrame f{};
        // A marker value: the rotation must fill the axes and leave the origin as the caller set
        // it.
        f.origin[0] = 7;
        rotation_from_angles(c.angles[0], c.angles[1], c.angles[2], f);
        expect_axes(f, c.axes, "rotation", row++);
        EXPECT_EQ(f.origin[0], 7) << "the origin is not written";
    }
}

// Against a double-precision Rz Ry Rx: the table interpolation and the roundings stay
// within 3 units of 1/65536 per entry.
TEST(FrameMath, RotationIsWithinThreeUnitsOfDoublePrecision)
{
    for (const RotationCase& c : kRotationCases) {
        const double a = turn_radians(c.angles[0]), b = turn_radians(c.angles[1]),
                     g = turn_radians(c.angles[2]);
        const double sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b), sc = std::sin(g),
                     cc = std::cos(g);
        // Listed in the row order of the tables, one axis per three entries. With b at a quarter
        // turn and the other angles 0, cb is 0 and sb is 1, so the x axis becomes (0, 0, -1), or
        // -65536 in its last entry.
        const double ref[9] = {cb * cc,
                               cb * sc,
                               -sb,
                               sa * sb * cc - ca * sc,
                               sa * sb * sc + ca * cc,
                               sa * cb,
                               ca * sb * cc + sa * sc,
                               ca * sb * sc - sa * cc,
                               ca * cb};
        FixedFrame f{};
        rotation_from_angles(c.angles[0], c.angles[1], c.angles[2], f);
        const std::int32_t got[9] = {f.x_axis[0], f.x_axis[1], f.x_axis[2], f.y_axis[0], f.y_axis[1],
                                     f.y_axis[2], f.z_axis[0], f.z_axis[1], f.z_axis[2]};
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(got[i], ref[i] * 65536.0, 3.0) << "entry " << i;
        }
    }
}

TEST(FrameMath, ComposeMatchesTheExactModel)
{
    int row = 0;
    for (const ComposeCase& c : kComposeCases) {
        expect_frame(frame_compose(frame_of(c.parent), frame_of(c.child)), c.expected, "compose", row++);
    }
}

TEST(FrameMath, ComposeSaturatesInsteadOfWrapping)
{
    // The child's axes are expressed through the parent's. Entry x[0] sums two products of nearly
    // 2^62 each, which still fits in 64 bits; scaled back by 2^16 it is about 2^47, far above the
    // 32-bit range, so it must stop at INT32_MAX. The negative y entry must stop at INT32_MIN in
    // the same way.
    FixedFrame p{};
    p.x_axis[0] = INT32_MAX;
    p.y_axis[0] = INT32_MAX;
    FixedFrame d{};
    d.x_axis[0] = INT32_MAX;
    d.x_axis[1] = INT32_MAX;
    d.y_axis[0] = INT32_MIN;
    d.origin[0] = INT32_MAX;
    const FixedFrame r = frame_compose(p, d);
    EXPECT_EQ(r.x_axis[0], INT32_MAX);
    EXPECT_EQ(r.y_axis[0], INT32_MIN);
    EXPECT_EQ(r.origin[0], INT32_MAX);
}

TEST(FrameMath, AdvanceMatchesTheExactModelAndItsTies)
{
    int row = 0;
    for (const AdvanceCase& c : kAdvanceCases) {
        expect_frame(frame_advance_x(frame_of(c.frame), c.distance), c.expected, "advance", row++);
    }
    // With x-axis entries of 1 and -1 raw unit, a distance of 0x8000 gives products of 32768 /
    // 65536, exactly 0.5 and -0.5. They round away from zero to 1 and -1, and the third one pushes
    // an origin of INT32_MAX over the edge, where it wraps, unlike in frame_compose.
    FixedFrame f{};
    f.x_axis[0] = 1;
    f.x_axis[1] = -1;
    f.x_axis[2] = 1;
    f.origin[2] = INT32_MAX;
    const FixedFrame a = frame_advance_x(f, 0x8000); // products of exactly one half
    EXPECT_EQ(a.origin[0], 1);
    EXPECT_EQ(a.origin[1], -1);
    EXPECT_EQ(a.origin[2], INT32_MIN) << "the origin sum is a plain 32-bit addition";
    // One unit less than a half rounds to 0. The step starts from f again, not from a, so the
    // origin is back at 0.
    const FixedFrame b = frame_advance_x(f, 0x7FFF);
    EXPECT_EQ(b.origin[0], 0);
    EXPECT_EQ(b.origin[1], 0);
}

TEST(FrameMath, QuaternionsMatchTheExactModel)
{
    int row = 0;
    for (const QuatCase& c : kQuatCases) {
        const FixedQuat q = quat_from_frame(axes_of(c.axes));
        expect_quat(q, c.quat, "quat_from_frame", row);
        FixedFrame back{};
        // Feeds on the computed q, not on the table's quaternion, so an error in the first
        // conversion also shows up in the second check of the row.
        frame_from_quat(q, back);
        expect_axes(back, c.back, "frame_from_quat", row);
        ++row;
    }
}

TEST(FrameMath, QuaternionEdgeCases)
{
    FixedFrame identity{};
    identity.x_axis[0] = identity.y_axis[1] = identity.z_axis[2] = 65536;
    EXPECT_EQ(quat_from_frame(identity), (FixedQuat{0, 0, 0, 65536}));
    // A half turn about y. The diagonal (-1, 1, -1) sums to -1, so w cannot be taken from the
    // trace; the largest diagonal entry is y, and the whole weight goes there.
    FixedFrame half_y{};
    half_y.x_axis[0] = -65536;
    half_y.y_axis[1] = 65536;
    half_y.z_axis[2] = -65536;
    EXPECT_EQ(quat_from_frame(half_y), (FixedQuat{0, 65536, 0, 0}));
    // A zero quaternion has no direction to scale, so the identity is returned instead of dividing
    // by a zero length.
    EXPECT_EQ(quat_normalize({0, 0, 0, 0}), (FixedQuat{0, 0, 0, 65536}));
    // A zero frame has no positive trace and takes the m0 branch.
    EXPECT_EQ(quat_from_frame(FixedFrame{}), (FixedQuat{65536, 0, 0, 0}));
}

TEST(FrameMath, NormalizeMatchesTheExactModel)
{
    int row = 0;
    for (const NormalizeCase& c : kNormalizeCases) {
        expect_quat(quat_normalize({c.in[0], c.in[1], c.in[2], c.in[3]}), c.out, "normalize", row++);
    }
}

TEST(FrameMath, SlerpMatchesTheExactModel)
{
    int row = 0;
    for (const SlerpCase& c : kSlerpCases) {
        const FixedQuat q0{c.q0[0], c.q0[1], c.q0[2], c.q0[3]};
        const FixedQuat q1{c.q1[0], c.q1[1], c.q1[2], c.q1[3]};
        expect_quat(quat_slerp(q0, q1, c.t), c.out, "slerp", row++);
    }
}

// Against a double-precision slerp of the same unit inputs: within 48 units of 1/65536
// per component (the table angle and the linear fallback near zero angles).
TEST(FrameMath, SlerpIsNearDoublePrecision)
{
    for (const SlerpCase& c : kSlerpCases) {
        double a[4], b[4];
        double dot = 0;
        for (int i = 0; i < 4; ++i) {
            a[i] = c.q0[i] / 65536.0;
            b[i] = c.q1[i] / 65536.0;
            dot += a[i] * b[i];
        }
        // A quaternion and its negation are the same rotation. Flipping one input when the dot
        // product is negative makes the reference take the shorter arc, and leaves theta between 0
        // and pi / 2.
        if (dot < 0) {
            for (double& v : b) {
                v = -v;
            }
            dot = -dot;
        }
        const double t = c.t / 65536.0;
        // Rounded inputs can be slightly longer than 1, and acos of anything above 1 is NaN, hence
        // the cap.
        const double theta = std::acos(dot > 1.0 ? 1.0 : dot);
        double k0 = 1.0 - t, k1 = t;
        // For nearly equal inputs sin(theta) approaches 0 and the quotients lose their precision,
        // so the linear weights set above stay in use.
        if (std::sin(theta) > 0.05) {
            k0 = std::sin((1.0 - t) * theta) / std::sin(theta);
            k1 = std::sin(t * theta) / std::sin(theta);
        }
        double r[4], len = 0;
        for (int i = 0; i < 4; ++i) {
            r[i] = k0 * a[i] + k1 * b[i];
            len += r[i] * r[i];
        }
        // Linear weights cut across the arc and give a result shorter than 1, so the reference is
        // brought to unit length before the comparison.
        len = std::sqrt(len);
        const FixedQuat got =
            quat_slerp({c.q0[0], c.q0[1], c.q0[2], c.q0[3]}, {c.q1[0], c.q1[1], c.q1[2], c.q1[3]}, c.t);
        const std::int32_t g[4] = {got.x, got.y, got.z, got.w};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(g[i], r[i] / len * 65536.0, 48.0) << "component " << i << " t " << c.t;
        }
    }
}

TEST(FrameMath, SlerpOfEqualInputsAndTheEnds)
{
    // Not a unit quaternion: its length is about 64769 instead of 65536. At t = 0 slerp must
    // therefore return the normalized q, not q itself.
    const FixedQuat q{13000, -40000, 5000, 49000};
    const FixedQuat n = quat_normalize(q);
    // Expected is n normalized once more, because a second pass of rounding may move a component.
    EXPECT_EQ(quat_slerp(n, n, 20000), quat_normalize(n));
    EXPECT_EQ(quat_slerp(q, {0, 0, 0, 65536}, 0), quat_normalize(q));
}

TEST(FrameMath, BlendMatchesTheExactModel)
{
    int row = 0;
    for (const BlendCase& c : kBlendCases) {
        expect_frame(frame_blend(frame_of(c.a), frame_of(c.b), c.t), c.out, "blend", row++);
    }
}

TEST(FrameMath, BlendAtZeroKeepsTheFirstFrame)
{
    FixedFrame a{};
    rotation_from_angles(0x12345678u, 0x0F000000u, 0xF0000000u, a);
    a.origin[0] = 100;
    a.origin[1] = -200;
    a.origin[2] = 300;
    FixedFrame b{};
    rotation_from_angles(0, 0x40000000u, 0, b);
    // An extreme origin in the second frame would show up at once if it had any weight at t = 0.
    b.origin[0] = INT32_MAX;
    const FixedFrame r = frame_blend(a, b, 0);
    EXPECT_EQ(r.origin[0], 100);
    EXPECT_EQ(r.origin[1], -200);
    EXPECT_EQ(r.origin[2], 300);
    // The blend goes through quaternions even at t = 0, so its axes are compared with a after the
    // same round trip, not with a itself. Only the origin comes back exactly.
    FixedFrame trip{};
    frame_from_quat(quat_from_frame(a), trip);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.x_axis[i], trip.x_axis[i]);
        EXPECT_EQ(r.y_axis[i], trip.y_axis[i]);
        EXPECT_EQ(r.z_axis[i], trip.z_axis[i]);
        EXPECT_LE(std::abs(trip.x_axis[i] - a.x_axis[i]), 4) << "the round trip stays within 4 units";
    }
}

} // namespace
