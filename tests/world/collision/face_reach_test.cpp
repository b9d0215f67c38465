/*
 * Holds the cheap reach tests, for single faces and for runs of faces, to the exact collision
 * tests they stand in front of. The rule checked is one-sided: when a reach test says a face is
 * clearly apart, the exact test must find nothing on it, while the opposite answer promises
 * nothing. Tables of hand-placed cases pin where the line falls, and random sweeps then look for a
 * face wrongly passed by. Each sweep also counts its outcomes, so that a reach test which gave up
 * on nearly every query would fail too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "world/collision/battle_collision_grid.h"
#include "world/collision/collision_geometry.h"
#include "world/collision/collision_queries.h"
#include "world/collision/face_reach.h"
#include "world/collision/face_run_bounds.h"
#include "world/fixed/fixed_point.h"

using fixed::kOne;

namespace {

using fixed::Vec3;

constexpr std::int32_t kLift = 3277; // the lifted queries' crossing margin, 0.05

// Corner order decides which way the normal points, along (b - a) x (c - a); kFloor goes round so
// that it points up. Differences are taken in 64 bits because corners far apart on opposite sides
// of zero would overflow 32.
BattleCollisionTriangle face(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const std::int64_t e1[3] = {std::int64_t{b.x} - a.x, std::int64_t{b.y} - a.y, std::int64_t{b.z} - a.z};
    const std::int64_t e2[3] = {std::int64_t{c.x} - a.x, std::int64_t{c.y} - a.y, std::int64_t{c.z} - a.z};
    // The cross product of edges below 2^30 fits 62 bits.
    const Vec3 n = fixed::normalise(e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                    e1[0] * e2[1] - e1[1] * e2[0]);
    return {a, b, c, n, 1};
}

std::string where(const BattleCollisionTriangle& t)
{
    const auto v = [](const Vec3& p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    };
    return v(t.v0) + " " + v(t.v1) + " " + v(t.v2) + " n " + v(t.normal);
}

// Whether the body queries find any contact of the sphere with the face.
bool sphere_touches(const BattleCollisionTriangle& tri, const Vec3& centre, std::int32_t radius)
{
    BattleCollisionGrid grid;
    CollisionBody body;
    body.position = centre;
    body.velocity = {kOne / 7, -kOne / 3, kOne / 5};
    body.radius = radius;
    body.restitution = kOne / 2;
    // Each contact test gets its own copy, as a contact moves the body and the next test would
    // otherwise see it already pushed away.
    CollisionBody edge = body;
    CollisionBody corner = body;
    return collision_face_contact(grid, body, tri) != 0 || collision_edge_contact(edge, tri) ||
           collision_vertex_contact(corner, tri);
}

// Counts a crossing from either side, so a face called apart is held to the wider of the two exact
// tests.
bool segment_crosses(const BattleCollisionTriangle& tri, const Vec3& s, const Vec3& e, std::int32_t margin)
{
    return segment_plane_intersect_unfiltered(tri, s, e, true, margin).hit ||
           segment_plane_intersect_unfiltered(tri, s, e, false, margin).hit;
}

// The filtered crossing test gives what the full one gives, point and fraction included.
void expect_same_crossing(const BattleCollisionTriangle& tri, const Vec3& s, const Vec3& e,
                          std::int32_t margin)
{
    for (const bool two_sided : {false, true}) {
        const SegmentCrossing full = segment_plane_intersect_unfiltered(tri, s, e, two_sided, margin);
        const SegmentCrossing fast = segment_plane_intersect(tri, s, e, two_sided, margin);
        EXPECT_EQ(fast.hit, full.hit);
        if (full.hit && fast.hit) {
            EXPECT_EQ(fast.point, full.point);
            EXPECT_EQ(fast.t, full.t);
        }
    }
}

// The tests may only ever pass by a face the exact test would have found nothing on.
void expect_sound_sphere(const BattleCollisionTriangle& tri, const Vec3& c, std::int32_t r)
{
    // A false answer asserts nothing: the reach test may decline at any time, and the tables and
    // counts elsewhere check that it does not decline too often.
    if (face_sphere_clearly_apart(tri, c, r)) {
        EXPECT_FALSE(sphere_touches(tri, c, r))
            << where(tri) << " centre (" << c.x << ", " << c.y << ", " << c.z << ") r " << r;
    }
}

void expect_sound_segment(const BattleCollisionTriangle& tri, const Vec3& s, const Vec3& e, std::int32_t m)
{
    expect_same_crossing(tri, s, e, m);
    if (face_segment_clearly_apart(tri, s, e, m)) {
        EXPECT_FALSE(segment_crosses(tri, s, e, m))
            << where(tri) << " segment (" << s.x << ", " << s.y << ", " << s.z << ") - (" << e.x << ", "
            << e.y << ", " << e.z << ") margin " << m;
    }
}

void expect_sound_column(const BattleCollisionTriangle& tri, std::int32_t x, std::int32_t z)
{
    if (face_column_clearly_apart(tri, x, z)) {
        EXPECT_FALSE(face_contains_xz(tri, x, z)) << where(tri) << " at " << x << ", " << z;
    }
}

// A right triangle in the y 0 plane: legs of 2.0 along x and z from the origin, the long edge on x
// + z = 2.0.
const BattleCollisionTriangle kFloor = face({0, 0, 0}, {0, 0, 2 * kOne}, {2 * kOne, 0, 0});

TEST(FaceReach, SphereTestPassesByOnlyFacesOutOfReach)
{
    BattleCollisionTriangle doubled = kFloor;
    doubled.normal.y *= 2;
    BattleCollisionTriangle far = kFloor;
    far.v2.x = 1 << 29;
    struct Case {
        const char* what;
        BattleCollisionTriangle tri;
        Vec3 centre;
        std::int32_t radius;
        // Separate from touches because both can be false: in the band just beyond the radius the
        // reach test declines although nothing is there.
        bool apart;
        bool touches;
    };
    // The reach is r + r/16, 1.0625 here, measured from the corner at x 2. A centre at 3.05 is
    // 1.05 away and stays undecided; at 3.0714 it is 1.0714 away and is passed by. The last three
    // rows sit 9.0 above the face, plainly out of reach, yet the reach test declines because of
    // the odd normal, the far corner or the zero radius.
    const Case cases[] = {
        {"resting on it", kFloor, {kOne / 2, kOne / 2, kOne / 2}, kOne, false, true},
        {"beside it, within r + r/16",
         kFloor,
         {3 * kOne + kOne / 20, kOne / 2, kOne / 2},
         kOne,
         false,
         false},
        {"beside it, beyond r + r/16", kFloor, {3 * kOne + kOne / 14, kOne / 2, kOne / 2}, kOne, true, false},
        {"far above it", kFloor, {kOne / 2, 5 * kOne, kOne / 2}, kOne, true, false},
        {"just under a corner's reach", kFloor, {-kOne + 300, 0, 0}, kOne, false, true},
        {"a normal twice unit length", doubled, {kOne / 2, 9 * kOne, kOne / 2}, kOne, false, false},
        {"a corner at 8192.0", far, {kOne / 2, 9 * kOne, kOne / 2}, kOne, false, false},
        {"no radius", kFloor, {kOne / 2, 9 * kOne, kOne / 2}, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(face_sphere_clearly_apart(c.tri, c.centre, c.radius), c.apart) << c.what;
        EXPECT_EQ(sphere_touches(c.tri, c.centre, c.radius), c.touches) << c.what;
    }
}

TEST(FaceReach, SegmentAndColumnTestsPassByOnlyFacesOutOfReach)
{
    // A sliver: edges from v0 of 2.0 and 0.25.
    const BattleCollisionTriangle sliver = face({0, 0, 0}, {0, 0, kOne / 4}, {2 * kOne, 0, 0});
    struct Case {
        const char* what;
        BattleCollisionTriangle tri;
        Vec3 s;
        Vec3 e;
        std::int32_t margin;
        bool apart;
        bool crosses;
    };
    // With kLift the reach used by the random sweep is 11 * 3277 + 512 = 36559 units, 0.558, so x
    // 2.5 is kept and x 2.7 passed by. The edge row lies 1500 units out on both x and z, 3000 /
    // sqrt(2) = 2121 units from the long edge and so within the margin of 3277. The widened sliver
    // and the margin of 2.0 are cases in which the reach test declines although nothing is
    // crossed.
    const Case cases[] = {
        {"down through it", kFloor, {kOne / 2, kOne, kOne / 2}, {kOne / 2, -kOne, kOne / 2}, 0, false, true},
        {"down beside it", kFloor, {3 * kOne, kOne, kOne / 2}, {3 * kOne, -kOne, kOne / 2}, 0, true, false},
        {"down beside it, widened",
         kFloor,
         {2 * kOne + kOne / 2, kOne, kOne / 2},
         {2 * kOne + kOne / 2, -kOne, kOne / 2},
         kLift,
         false,
         false},
        {"down further off, widened",
         kFloor,
         {2 * kOne + 7 * kOne / 10, kOne, kOne / 2},
         {2 * kOne + 7 * kOne / 10, -kOne, kOne / 2},
         kLift,
         true,
         false},
        {"within the margin of an edge",
         kFloor,
         {kOne + kOne / 2 + 1500, kOne, kOne / 2 + 1500},
         {kOne + kOne / 2 + 1500, -kOne, kOne / 2 + 1500},
         kLift,
         false,
         true},
        {"a widened sliver", sliver, {3 * kOne, kOne, 0}, {3 * kOne, -kOne, 0}, kLift, false, false},
        {"a sliver, not widened", sliver, {3 * kOne, kOne, 0}, {3 * kOne, -kOne, 0}, 0, true, false},
        {"a margin above 1.0", kFloor, {9 * kOne, kOne, 0}, {9 * kOne, -kOne, 0}, 2 * kOne, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(face_segment_clearly_apart(c.tri, c.s, c.e, c.margin), c.apart) << c.what;
        EXPECT_EQ(segment_crosses(c.tri, c.s, c.e, c.margin), c.crosses) << c.what;
        expect_same_crossing(c.tri, c.s, c.e, c.margin);
    }

    EXPECT_FALSE(face_column_clearly_apart(kFloor, kOne / 2, kOne / 2));
    EXPECT_TRUE(face_contains_xz(kFloor, kOne / 2, kOne / 2));
    // On the far edge's end: the column test is exact, no slack.
    EXPECT_FALSE(face_column_clearly_apart(kFloor, 2 * kOne, 0));
    EXPECT_TRUE(face_contains_xz(kFloor, 2 * kOne, 0));
    EXPECT_TRUE(face_column_clearly_apart(kFloor, 2 * kOne + 1, 0));
    // One unit beyond z = -2.0, the mirror of v1 behind v0, which the checks below still keep.
    EXPECT_TRUE(face_column_clearly_apart(kFloor, kOne, -2 * kOne - 1));
    // Past the range the test works in, so it declines although the column is 8190.0 away.
    EXPECT_FALSE(face_column_clearly_apart(kFloor, 1 << 29, 0));
    // Edge v0-v1 carried back past v0 still counts as inside.
    EXPECT_FALSE(face_column_clearly_apart(kFloor, 0, -2 * kOne));
    EXPECT_TRUE(face_contains_xz(kFloor, 0, -2 * kOne));
    EXPECT_FALSE(face_column_clearly_apart(kFloor, kOne, -1));
    // Kept by the reach test yet not inside: the area it keeps is larger than the face's own.
    EXPECT_FALSE(face_contains_xz(kFloor, kOne, -1));
    EXPECT_TRUE(face_column_clearly_apart(kFloor, 3 * kOne, -kOne));
    // Seen edge-on from above: every point of its line is inside.
    const BattleCollisionTriangle wall = face({0, 0, 0}, {0, kOne, 0}, {2 * kOne, 0, 0});
    EXPECT_FALSE(face_column_clearly_apart(wall, 40 * kOne, 0));
    EXPECT_TRUE(face_contains_xz(wall, 40 * kOne, 0));
}

// Faces from a few units to 2^27 wide, slivers and tilted ones among them, anywhere up
// to and past the tests' range; queries on both sides of the reach.
TEST(FaceReach, AgreesWithTheExactTestsOverARandomSweep)
{
    std::mt19937_64 rng(0xface);
    // Uniform over -2^(bits-1) to 2^(bits-1) - 1; with 4 bits that is -8 to 7. bits must be at
    // least 1, as shifting a 64-bit value by 64 is undefined.
    const auto signed_bits = [&](int bits) {
        return static_cast<std::int64_t>(rng() >> (64 - bits)) - (std::int64_t{1} << (bits - 1));
    };
    const auto unit = [&] { return static_cast<double>(rng() % 1000001) / 1000000.0; };
    int spheres_apart = 0;
    int spheres_touching = 0;
    int segments_apart = 0;
    int segments_crossing = 0;
    int columns_apart = 0;
    const int rounds = 30000;
    for (int round = 0; round < rounds; ++round) {
        const int place_bits = 4 + static_cast<int>(rng() % 28);
        const int size_bits = 3 + static_cast<int>(rng() % 25);
        const Vec3 a{static_cast<std::int32_t>(signed_bits(place_bits)),
                     static_cast<std::int32_t>(signed_bits(place_bits)),
                     static_cast<std::int32_t>(signed_bits(place_bits))};
        const auto corner = [&](int bits) {
            return Vec3{fixed::saturate32(a.x + signed_bits(bits)),
                        fixed::saturate32(a.y + signed_bits(bits)),
                        fixed::saturate32(a.z + signed_bits(bits))};
        };
        const Vec3 b = corner(size_bits);
        // One face in four a sliver: its third corner much nearer v0.
        const Vec3 c = corner(round % 4 == 0 ? std::max(2, size_bits - 4) : size_bits);
        BattleCollisionTriangle tri = face(a, b, c);
        // One round in 16 swaps in a normal unrelated to the corners, with parts up to 2.0 in
        // size, so the reach tests must hold for planes that do not match their face.
        if (round % 16 == 0) {
            tri.normal = {static_cast<std::int32_t>(signed_bits(18)),
                          static_cast<std::int32_t>(signed_bits(18)),
                          static_cast<std::int32_t>(signed_bits(18))};
        }
        // A point of the face.
        double u = unit();
        double v = unit();
        // Folds the unit square onto the triangle: 0.8 and 0.7 lie past the long edge and become
        // 0.2 and 0.3.
        if (u + v > 1.0) {
            u = 1.0 - u;
            v = 1.0 - v;
        }
        const auto on_face = [&](std::int32_t p0, std::int32_t p1, std::int32_t p2) {
            return static_cast<double>(p0) + u * (static_cast<double>(p1) - p0) +
                   v * (static_cast<double>(p2) - p0);
        };
        const double px = on_face(tri.v0.x, tri.v1.x, tri.v2.x);
        const double py = on_face(tri.v0.y, tri.v1.y, tri.v2.y);
        const double pz = on_face(tri.v0.z, tri.v1.z, tri.v2.z);
        const auto moved = [&](double d) {
            // Along one axis, or along the normal, by d.
            const int axis = static_cast<int>(rng() % 4);
            const double sign = rng() % 2 == 0 ? 1.0 : -1.0;
            double q[3] = {px, py, pz};
            // An axis of 3 stands for the normal, so about one move in four goes straight off the
            // face when the normal is its own.
            if (axis < 3) {
                q[axis] += sign * d;
            } else {
                q[0] += sign * d * tri.normal.x / kOne;
                q[1] += sign * d * tri.normal.y / kOne;
                q[2] += sign * d * tri.normal.z / kOne;
            }
            // Converted by way of 64 bits and clamped, as a large move can leave the 32-bit range
            // and a direct cast would be undefined.
            return Vec3{fixed::saturate32(static_cast<std::int64_t>(q[0])),
                        fixed::saturate32(static_cast<std::int64_t>(q[1])),
                        fixed::saturate32(static_cast<std::int64_t>(q[2]))};
        };

        // Between 1 and 2^27 units, with the bit count drawn first; the added 1 keeps out zero,
        // which the sphere test declines.
        const std::int32_t r = static_cast<std::int32_t>(1 + (rng() >> (64 - (4 + rng() % 24))));
        // From 0.7 to 1.3 of the radius, so the sphere falls on either side of touching.
        const Vec3 centre = moved(static_cast<double>(r) * (0.7 + 0.6 * unit()));
        expect_sound_sphere(tri, centre, r);
        spheres_apart += face_sphere_clearly_apart(tri, centre, r) ? 1 : 0;
        spheres_touching += sphere_touches(tri, centre, r) ? 1 : 0;

        const std::int32_t margins[3] = {0, kLift, static_cast<std::int32_t>(rng() % (kOne + 1))};
        const std::int32_t m = margins[round % 3];
        const int length_bits = 2 + static_cast<int>(rng() % 18);
        const Vec3 half{static_cast<std::int32_t>(signed_bits(length_bits)),
                        static_cast<std::int32_t>(signed_bits(length_bits)),
                        static_cast<std::int32_t>(signed_bits(length_bits))};
        // Off the face by up to twice the widened reach plus the segment's half length.
        const double longest = std::max({std::abs(half.x), std::abs(half.y), std::abs(half.z)});
        const Vec3 mid = moved(2.0 * unit() * (11.0 * m + 512.0 + longest));
        const Vec3 s{fixed::saturate32(std::int64_t{mid.x} - half.x),
                     fixed::saturate32(std::int64_t{mid.y} - half.y),
                     fixed::saturate32(std::int64_t{mid.z} - half.z)};
        const Vec3 e{fixed::saturate32(std::int64_t{mid.x} + half.x),
                     fixed::saturate32(std::int64_t{mid.y} + half.y),
                     fixed::saturate32(std::int64_t{mid.z} + half.z)};
        expect_sound_segment(tri, s, e, m);
        segments_apart += face_segment_clearly_apart(tri, s, e, m) ? 1 : 0;
        segments_crossing += segment_crosses(tri, s, e, m) ? 1 : 0;

        const Vec3 column = moved(static_cast<double>(rng() % 64));
        expect_sound_column(tri, column.x, column.z);
        columns_apart += face_column_clearly_apart(tri, column.x, column.z) ? 1 : 0;
    }
    // The sweep lies on both sides of every test's reach.
    EXPECT_GT(spheres_apart, rounds / 20);
    EXPECT_GT(spheres_touching, rounds / 20);
    EXPECT_GT(segments_apart, rounds / 20);
    EXPECT_GT(segments_crossing, rounds / 20);
    EXPECT_GT(columns_apart, rounds / 20);
}

} // namespace

namespace {

// A run's bounds speak for every face in it: a run passed by holds no face the exact tests
// would find anything on. Runs of three faces near one another, one of them now and then
// out of range, tilted off unit length, a sliver or edge-on from above.
TEST(FaceReach, RunBoundsPassByOnlyRunsOutOfReach)
{
    // Puts three faces in one run and asks the run's bounds a single time for each query; a run
    // passed by is then checked against its faces one by one with the exact tests.
    std::mt19937_64 rng(0x5eed);
    const auto signed_bits = [&](int bits) {
        return static_cast<std::int64_t>(rng() >> (64 - bits)) - (std::int64_t{1} << (bits - 1));
    };
    const auto near = [&](const Vec3& p, int bits) {
        return Vec3{fixed::saturate32(p.x + signed_bits(bits)), fixed::saturate32(p.y + signed_bits(bits)),
                    fixed::saturate32(p.z + signed_bits(bits))};
    };
    int runs_apart = 0;
    int runs_near = 0;
    const int rounds = 20000;
    for (int round = 0; round < rounds; ++round) {
        const int place_bits = 4 + static_cast<int>(rng() % 27);
        const int size_bits = 3 + static_cast<int>(rng() % 22);
        const Vec3 base = near({0, 0, 0}, place_bits);
        std::vector<BattleCollisionTriangle> faces;
        for (int k = 0; k < 3; ++k) {
            const Vec3 a = near(base, size_bits + 1);
            const Vec3 b = near(a, size_bits);
            // Gives c the x and z of b, which leaves the face no area seen from above. It happens
            // in rounds whose remainder by 5 is 0, 1 or 2, so two runs in five get no such face
            // here.
            const Vec3 c = round % 5 == k ? Vec3{b.x, a.y + 7, b.z} : near(a, size_bits);
            BattleCollisionTriangle t = face(a, b, c);
            if (round % 11 == k) {
                t.normal.y += kOne / 2;
            }
            faces.push_back(t);
        }
        // One run starting at entry 0 of the index list, which names faces 0 to 2 and ends with
        // -1.
        const std::vector<FaceRunBounds> bounds = face_run_bounds({0}, {0, 1, 2, -1}, faces);
        // Must stop here on failure, because bounds[0] is read next.
        ASSERT_EQ(bounds.size(), 1u);
        const FaceRunBounds& run = bounds[0];
        const std::int32_t r = static_cast<std::int32_t>(1 + (rng() >> (64 - (4 + rng() % 22))));
        // Near a corner of one of the three faces, within 2^(size_bits + 1) units on each axis, so
        // that both outcomes come up often.
        const Vec3 centre = near(faces[rng() % 3].v0, size_bits + 2);
        const Vec3 s = near(centre, size_bits);
        const Vec3 e = near(s, 2 + static_cast<int>(rng() % 20));
        const std::int32_t m = round % 2 == 0 ? 0 : kLift;
        const bool sphere_apart = run_sphere_clearly_apart(run, centre, r);
        const bool segment_apart = run_segment_clearly_apart(run, s, e, m);
        const bool column_apart = run_column_clearly_apart(run, centre.x, centre.z);
        for (const BattleCollisionTriangle& t : faces) {
            if (sphere_apart) {
                EXPECT_FALSE(sphere_touches(t, centre, r)) << where(t) << " r " << r;
            }
            if (segment_apart) {
                EXPECT_FALSE(segment_crosses(t, s, e, m)) << where(t) << " margin " << m;
            }
            if (column_apart) {
                EXPECT_FALSE(face_contains_xz(t, centre.x, centre.z)) << where(t);
            }
        }
        // Needs both the sphere and the segment apart, while runs_near looks at the sphere alone,
        // so a round can fall in neither count.
        runs_apart += sphere_apart && segment_apart ? 1 : 0;
        runs_near += !sphere_apart ? 1 : 0;
    }
    // rounds / 20 is 1000; bounds that passed by nothing, or by everything, would fail here.
    EXPECT_GT(runs_apart, rounds / 20);
    EXPECT_GT(runs_near, rounds / 20);
}

} // namespace
