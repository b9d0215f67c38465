/*
 * Checks the fixed-point geometry that collision rests on: distances to a face, projection into
 * it, segment crossings, sphere hits, interpolation and grid cells. Most cases use one right
 * triangle lying in the plane y = 0, so expected values can be worked out by eye. Nearly all are
 * compared exactly, because a single unit of 1/65536 decides whether a point is inside; only the
 * height on a slope has a tolerance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "world/collision/collision_geometry.h"
#include "world/fixed/fixed_point.h"

namespace {

using fixed::Vec3;

using fixed::kOne;

// The short sides run 10.0 along z and along x from the origin, so a point is inside when x and z
// are not negative and x + z is at most 10.0.
BattleCollisionTriangle floor_tri()
{
    BattleCollisionTriangle t;
    t.v0 = {0, 0, 0};
    t.v1 = {0, 0, 10 * kOne};
    t.v2 = {10 * kOne, 0, 0};
    t.normal = {0, kOne, 0};
    return t;
}

TEST(CollisionGeometry, PlaneDistanceAndProjection)
{
    const BattleCollisionTriangle t = floor_tri();
    EXPECT_EQ(face_plane_distance(t, t.v0), 0);
    EXPECT_EQ(face_plane_distance(t, {0, kOne, 0}), kOne);
    EXPECT_EQ(face_plane_distance(t, {3 * kOne, -2 * kOne, 1}), -2 * kOne);

    // Edges and corners count as inside, and height above the plane does not matter.
    struct Case {
        Vec3 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 5 * kOne, 0}, true},             // corner v0
        {{10 * kOne, 0, 0}, true},            // corner v2
        {{10 * kOne + 1, 0, 0}, false},       // one unit past it
        {{5 * kOne, 0, 5 * kOne}, true},      // on the hypotenuse
        {{5 * kOne, 0, 5 * kOne + 1}, false}, // one unit beyond the hypotenuse
        {{-1, 0, 3 * kOne}, false},           // one unit past the edge x = 0
        {{2 * kOne, 7 * kOne, 2 * kOne}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(face_project_inside(face_project(t, c.p)), c.inside) << c.p.x << " " << c.p.z;
    }
    const FaceProjection mid = face_project(t, {5 * kOne, 0, 2 * kOne});
    // The point lies 5 of 10 along the side to v2 and 2 of 10 along the side to v1, so the weights
    // are 0.5 and 0.2, leaving 0.3 for v0.
    EXPECT_EQ(face_weight_v2(mid), kOne / 2);
    EXPECT_EQ(face_weight_v1(mid), kOne / 5);

    BattleCollisionTriangle flat = t;
    // The normal still points up and the segment below does cross the plane, so only the zero
    // denominator can reject this face. It has to be noticed before any division by it.
    flat.v2 = {0, 0, 5 * kOne}; // collinear corners
    EXPECT_EQ(face_project(flat, {0, 0, 2 * kOne}).denominator, 0);
    EXPECT_FALSE(face_project_inside(face_project(flat, {0, 0, 2 * kOne})));
    EXPECT_FALSE(segment_plane_intersect(flat, {0, kOne, kOne}, {0, -kOne, kOne}, true, 0).hit);
}

TEST(CollisionGeometry, SegmentCrossings)
{
    const BattleCollisionTriangle t = floor_tri();
    // One-sided tests need a start strictly in front of the face; a start on the plane counts only
    // when two_sided is set. The margin widens the edges: 3277 is 0.05, enough for a point 0.01
    // outside, and the crossing is reported where it is, not moved to the edge.
    struct Case {
        const char* what;
        Vec3 s, e;
        bool two_sided;
        std::int32_t margin;
        bool hit;
        Vec3 point;
        std::int32_t t;
    };
    const Case cases[] = {
        {"down through the middle",
         {2 * kOne, kOne, 2 * kOne},
         {2 * kOne, -3 * kOne, 2 * kOne},
         false,
         0,
         true,
         {2 * kOne, 0, 2 * kOne},
         kOne / 4},
        {"from behind, one-sided",
         {2 * kOne, -kOne, 2 * kOne},
         {2 * kOne, kOne, 2 * kOne},
         false,
         0,
         false,
         {},
         0},
        {"from behind, two-sided",
         {2 * kOne, -kOne, 2 * kOne},
         {2 * kOne, kOne, 2 * kOne},
         true,
         0,
         true,
         {2 * kOne, 0, 2 * kOne},
         kOne / 2},
        {"start on the plane, one-sided",
         {2 * kOne, 0, 2 * kOne},
         {2 * kOne, -kOne, 2 * kOne},
         false,
         0,
         false,
         {},
         0},
        {"start on the plane, two-sided",
         {2 * kOne, 0, 2 * kOne},
         {2 * kOne, -kOne, 2 * kOne},
         true,
         0,
         true,
         {2 * kOne, 0, 2 * kOne},
         0},
        {"both ends on the plane", {kOne, 0, kOne}, {2 * kOne, 0, 2 * kOne}, true, 0, false, {}, 0},
        {"just outside", {-kOne / 100, kOne, kOne}, {-kOne / 100, -kOne, kOne}, true, 0, false, {}, 0},
        {"just outside, widened",
         {-kOne / 100, kOne, kOne},
         {-kOne / 100, -kOne, kOne},
         true,
         3277,
         true,
         {-kOne / 100, 0, kOne},
         kOne / 2},
        {"not reaching", {kOne, 3 * kOne, kOne}, {kOne, kOne, kOne}, true, 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SegmentCrossing r = segment_plane_intersect(t, c.s, c.e, c.two_sided, c.margin);
        EXPECT_EQ(r.hit, c.hit);
        // A miss promises no point or fraction, so these are compared for hits alone.
        if (c.hit) {
            EXPECT_EQ(r.point, c.point);
            EXPECT_EQ(r.t, c.t);
        }
    }
}

TEST(CollisionGeometry, PointsLinesAndSpheres)
{
    // Closest point on a segment.
    const Vec3 a{0, 0, 0};
    const Vec3 b{10 * kOne, 0, 0};
    EXPECT_EQ(segment_closest_point(a, b, {-kOne, kOne, 0}), a);
    EXPECT_EQ(segment_closest_point(a, b, {12 * kOne, kOne, 0}), b);
    EXPECT_EQ(segment_closest_point(a, b, {3 * kOne, 5 * kOne, 0}), (Vec3{3 * kOne, 0, 0}));
    // A segment of no length has no direction to project on and gives its start.
    EXPECT_EQ(segment_closest_point(a, a, {3 * kOne, 5 * kOne, 0}), a);
    EXPECT_EQ(segment_lerp(a, b, 1, 4), (Vec3{10 * kOne / 4, 0, 0}));

    // Segment against sphere.
    Vec3 hit;
    EXPECT_TRUE(segment_sphere_hit({-5 * kOne, 0, 0}, {5 * kOne, 0, 0}, {0, 0, 0}, kOne, hit));
    EXPECT_EQ(hit, (Vec3{-kOne, 0, 0}));
    EXPECT_TRUE(segment_sphere_hit({0, 0, 0}, {5 * kOne, 0, 0}, {0, 0, 0}, kOne, hit)); // exit point
    EXPECT_EQ(hit, (Vec3{kOne, 0, 0}));
    // A segment of no length that starts inside the sphere hits at its own start.
    EXPECT_TRUE(segment_sphere_hit({kOne / 2, 0, 0}, {kOne / 2, 0, 0}, {0, 0, 0}, kOne, hit));
    EXPECT_EQ(hit, (Vec3{kOne / 2, 0, 0}));
    EXPECT_FALSE(segment_sphere_hit({-5 * kOne, 2 * kOne, 0}, {5 * kOne, 2 * kOne, 0}, {0, 0, 0}, kOne, hit));
    EXPECT_FALSE(segment_sphere_hit({2 * kOne, 0, 0}, {5 * kOne, 0, 0}, {0, 0, 0}, kOne, hit)); // moving away

    EXPECT_EQ(div_by_sqrt(0, 0), 0);
    // The second argument is a plain integer, not fixed point: the root of 4 is 2, so 10.0 becomes
    // 5.0. A root of 0 gives 0 instead of dividing.
    EXPECT_EQ(div_by_sqrt(10 * kOne, 4), 5 * kOne);
    EXPECT_EQ(div_by_sqrt(-9, 9), -3);

    // Normal components.
    const Vec3 up{0, kOne, 0};
    // Only the part along the normal is replaced; the part along the surface stays. With the
    // normal up, (1, -3, 0) and a wanted 0.5 give (1, 0.5, 0).
    EXPECT_EQ(set_normal_component({kOne, 0, 2 * kOne}, up, 0), (Vec3{kOne, 0, 2 * kOne}));
    EXPECT_EQ(set_normal_component({kOne, -3 * kOne, 0}, up, kOne / 2), (Vec3{kOne, kOne / 2, 0}));
    EXPECT_EQ(face_move_to_distance(floor_tri(), {kOne, 7 * kOne, kOne}, 2 * kOne),
              (Vec3{kOne, 2 * kOne, kOne}));
}

TEST(CollisionGeometry, FloorTestsAndCells)
{
    const BattleCollisionTriangle t = floor_tri();
    std::int32_t h = 0;
    EXPECT_TRUE(face_contains_xz(t, 2 * kOne, 2 * kOne));
    EXPECT_FALSE(face_contains_xz(t, 6 * kOne, 6 * kOne));
    // On the line through v0 and v1, on either side of v0.
    EXPECT_TRUE(face_contains_xz(t, 0, 3 * kOne));
    EXPECT_TRUE(face_contains_xz(t, 0, -3 * kOne));
    EXPECT_FALSE(face_contains_xz(t, 0, -11 * kOne));

    BattleCollisionTriangle slope = t;
    slope.v2.y = 5 * kOne; // y = x / 2
    // This is (-1, 2, 0) / sqrt(5) rounded to 16.16; the rounding is why the height at x = 4 is
    // checked to within 8 units of 2.0.
    slope.normal = {-29309, 58617, 0};
    ASSERT_TRUE(face_height_at(slope, 4 * kOne, kOne, h));
    EXPECT_NEAR(h, 2 * kOne, 8);
    EXPECT_FALSE(face_height_at(slope, -kOne, kOne, h));

    BattleCollisionTriangle wall = t;
    // Only the normal is turned, so the point is still within the corners seen from above. A
    // normal with no upward part gives no height to solve for, and the result is one end of the
    // range, chosen here by the sign of x.
    wall.normal = {kOne, 0, 0};
    ASSERT_TRUE(face_height_at(wall, kOne, kOne, h));
    EXPECT_EQ(h, std::numeric_limits<std::int32_t>::min());
    wall.normal = {-kOne, 0, 0};
    ASSERT_TRUE(face_height_at(wall, kOne, kOne, h));
    EXPECT_EQ(h, std::numeric_limits<std::int32_t>::max());

    struct Cell {
        std::int32_t p, c, s, n, expected;
    };
    // The offset in cells is cut toward zero and n / 2 is added: 19.0 / 10.0 gives 1 + 2 = 3. So
    // -16.5 still lands in cell 0, while -17.5 gives -1. A cell size of 0 also gives -1.
    const Cell cells[] = {
        {0, 0, 10 * kOne, 32, 16},
        {-165 * kOne, 0, 10 * kOne, 32, 0},
        {-175 * kOne, 0, 10 * kOne, 32, -1},
        {19 * kOne, 0, 10 * kOne, 4, 3},
        {5 * kOne, 0, 0, 32, -1},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(div_mod_centered(c.p, c.c, c.s, c.n), c.expected) << c.p;
    }
}

// Interpolation factors on both sides of the 64-bit limits (a below 2^32, factor below
// 2^31) and far beyond, against the exact-integer model in gen_segment_lerp_expected.py.
TEST(CollisionGeometry, SegmentLerpAcrossItsWidths)
{
    struct Case {
        Vec3 p0;
        Vec3 p1;
        std::int64_t a;
        std::int64_t b;
        Vec3 expected;
    };
    // Factors outside 0 to 1 carry on past the ends: 3 / 2 of 12345 is 18517.5, rounded to 18518,
    // and -7 / 3 goes back beyond the start. A component that leaves the 32-bit range stops at its
    // limit instead of wrapping, without affecting the other two.
    const Case cases[] = {
        {{-2147483648LL, 0, 5},
         {2147483647, -7, 196608},
         4294967295,
         4294967295,
         {-2147483648LL, -7, 196608}},
        {{1000, -1000, 0}, {2000, 1000, -65536}, 4294967296, 3, {2147483647, 2147483647, -2147483648}},
        {{0, 10, -10}, {3, -3, 7}, 2147483653, 1, {2147483647, -2147483648LL, 2147483647}},
        {{0, 0, 0}, {2147483647, -2147483647, 12345}, 3, 2, {2147483647, -2147483648LL, 18518}},
        {{65536, 0, -65536}, {0, 458752, 65536}, -7, 3, {218453, -1070421, -371371}},
        {{12, 34, 56}, {6553600, -6553600, 99}, 549755826233, 1099511627775, {3276806, -3276783, 78}},
        {{5, 6, 7}, {8, 9, 10}, -4294967296, 5, {-2147483648LL, -2147483648LL, -2147483648}},
        {{0, 0, 0}, {2147483647, -2147483648LL, 1}, 1, 4294967295, {0, 0, 0}},
        {{0, 0, 0}, {655360, 0, 0}, 1, 4, {163840, 0, 0}},
        {{0, -5, 100}, {2147483647, 5, -100}, 4294967295, 2147483649, {2147483647, 15, -300}},
        {{0, -5, 100}, {2147483647, 5, -100}, 4294967295, 2147483648LL, {2147483647, 15, -300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segment_lerp(c.p0, c.p1, c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

} // namespace
