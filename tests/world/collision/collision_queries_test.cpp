/*
 * Checks the collision queries against answers worked out by hand and against slower computations
 * of the same thing. The hand cases mostly run on the grid of make_collision_fixture, sometimes
 * with its faces, centre or cell size altered first. A seeded generator drives the bulk tests:
 * random segments are compared with a floating-point crossing calculation, edge contacts with a
 * plain 64-bit one, and a grid with per-face bounds with a copy that has none. The bulk tests end
 * by counting hits, so that a run of misses cannot pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "world/collision/collision_fixture.h"
#include "world/collision/collision_geometry.h"
#include "world/collision/collision_queries.h"
#include "world/fixed/fixed_point.h"

namespace {

using fixed::Vec3;

using fixed::kOne;

// Converts to 16.16 by rounding to the nearest unit: 0.05 becomes 3277, not the 3276 a plain cast
// would give. Inputs must stay within about 32768 of zero for the result to fit 32 bits.
Vec3 point_at(double x, double y, double z)
{
    return {static_cast<std::int32_t>(std::lround(x * kOne)),
            static_cast<std::int32_t>(std::lround(y * kOne)),
            static_cast<std::int32_t>(std::lround(z * kOne))};
}

struct D3 {
    double x, y, z;
};

D3 d3(const Vec3& v)
{
    return {v.x / 65536.0, v.y / 65536.0, v.z / 65536.0};
}
D3 sub(D3 a, D3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(D3 a, D3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3 cross(D3 a, D3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double len(D3 a)
{
    return std::sqrt(dot(a, a));
}

// Distance of p from the segment a-b.
double edge_distance(D3 p, D3 a, D3 b)
{
    const D3 ab = sub(b, a);
    // The foot of the perpendicular as a fraction of a-b, cut to 0..1 so that a point past an end
    // is measured to that end. Coincident a and b would divide by zero; ref_cross leaves on a
    // zero-area triangle before it gets here.
    double t = dot(sub(p, a), ab) / dot(ab, ab);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return len(sub(p, {a.x + ab.x * t, a.y + ab.y * t, a.z + ab.z * t}));
}

// Reference crossing of a segment with one triangle, in doubles from the same inputs;
// none when the decision lies too near an edge or the plane to be sure of.
struct RefCrossing {
    bool hit = false;
    // False means the reference gives no verdict, and hit is then meaningless; a plain miss leaves
    // it true.
    bool sure = true;
    // Filled once the plane crossing is found clear of the edges, even when it falls outside the
    // triangle, so read it only with hit set.
    D3 point{};
};

// Measures both ends against the plane, finds the crossing by their ratio and tests it against the
// three edges. Which side the segment comes from makes no difference, so it matches the queries
// called with two_sided true.
RefCrossing ref_cross(const BattleCollisionTriangle& t, const Vec3& s, const Vec3& e)
{
    RefCrossing r;
    const D3 n = d3(t.normal);
    const D3 v0 = d3(t.v0), v1 = d3(t.v1), v2 = d3(t.v2);
    // The cross product's length is twice the area, so coincident or collinear corners end here as
    // a certain miss.
    if (len(cross(sub(v1, v0), sub(v2, v0))) < 1e-9) {
        return r; // degenerate: never hit
    }
    const double a = dot(n, sub(d3(s), v0));
    const double b = dot(n, sub(d3(e), v0));
    if (std::fabs(a) < 0.01 || std::fabs(b) < 0.01) {
        r.sure = false;
        return r;
    }
    if ((a > 0) == (b > 0)) {
        return r;
    }
    // The ends lie on opposite sides here, so a - b cannot be zero. With a = 3 and b = -1 the
    // crossing is 3 / 4 of the way from s to e.
    const double f = a / (a - b);
    const D3 ds = d3(s), de = d3(e);
    const D3 x{ds.x + (de.x - ds.x) * f, ds.y + (de.y - ds.y) * f, ds.z + (de.z - ds.z) * f};
    const double near_edge =
        std::min({edge_distance(x, v0, v1), edge_distance(x, v1, v2), edge_distance(x, v2, v0)});
    // Applies on both sides of the edge: a crossing 0.2 inside is as unsettled as one 0.2 outside.
    if (near_edge < 0.25) {
        r.sure = false;
        return r;
    }
    const D3 c0 = cross(sub(v1, v0), sub(x, v0));
    const D3 c1 = cross(sub(v2, v1), sub(x, v1));
    const D3 c2 = cross(sub(v0, v2), sub(x, v2));
    // Inside, the three cross products point the same way; comparing them with one another and not
    // with the normal makes the corner order irrelevant.
    r.hit = dot(c0, c1) > 0 && dot(c1, c2) > 0;
    r.point = x;
    return r;
}

// Advances the caller's state, so a value depends on the seed and on how many draws came before.
// The upper 31 bits are returned because the low bits of such a generator repeat after short
// periods.
std::uint64_t lcg(std::uint64_t& s)
{
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return s >> 33;
}

// Takes one draw and picks one of a million even steps; lo can come out, hi cannot, the largest
// fraction being 0.999999.
double uniform(std::uint64_t& s, double lo, double hi)
{
    return lo + (hi - lo) * static_cast<double>(lcg(s) % 1000000) / 1000000.0;
}

TEST(CollisionGrid, NeverLoadedFindsNothing)
{
    BattleCollisionGrid g = make_collision_fixture();
    // The faces stay in place and only the flag is cleared, so the empty answers below come from
    // the flag and not from an empty grid.
    g.loaded = 0;
    std::int32_t h = 0;
    Vec3 n, hit;
    EXPECT_EQ(collision_ground_height(g, point_at(10, 5, 10), h, n), 0u);
    // As a signed 16.16 value this is -1000.0, the height reported where there is no ground.
    EXPECT_EQ(h, static_cast<std::int32_t>(0xFC180000u));
    CollisionBody body;
    body.position = point_at(10, 0.5, 10);
    body.radius = kOne;
    EXPECT_EQ(collision_collide_body(g, body), 0);
    EXPECT_EQ(collision_segment_faces(g, point_at(10, 5, 10), point_at(10, -5, 10), hit), 0);
    EXPECT_FALSE(collision_segment_point(g, point_at(10, 5, 10), point_at(10, -5, 10), hit, true));
    EXPECT_EQ(collision_segment_hit(g, point_at(10, 5, 10), point_at(10, -5, 10), hit, n, true), 0);
    EXPECT_EQ(collision_probe_midpoint(g, point_at(10, 5, 10), point_at(10, -5, 10), n), 0);
    EXPECT_EQ(collision_sweep_body(g, point_at(40, 5, 0), point_at(60, 5, 0), body), 0);
    EXPECT_EQ(collision_find_face(g, point_at(10, 0.5, 10), kOne, 0xFFFFFFFFu), nullptr);
}

TEST(CollisionGrid, CellOfAPoint)
{
    BattleCollisionGrid g = make_collision_fixture();
    g.centre = {3 * kOne, 0, 7 * kOne};
    struct Case {
        Vec3 p;
        std::int32_t ix, iy, iz;
        bool in_range;
    };
    // The x indices fit (p.x - centre.x + 160) / 10 with the division cut toward zero. So -165
    // gives -5 / 10 = 0, still in range, and -175 gives -15 / 10 = -1, outside. On z they fit
    // (-p.z - centre.z + 160) / 10: z = -93 gives (93 - 7 + 160) / 10 = 24.
    const Case cases[] = {
        {{3 * kOne - 165 * kOne, 0, -7 * kOne}, 0, 2, 16, true},   // half a cell below the low x edge
        {{3 * kOne - 175 * kOne, 0, -7 * kOne}, -1, 2, 16, false}, // one and a half below
        {{3 * kOne + 159 * kOne, 19 * kOne, -7 * kOne}, 31, 3, 16, true},
        {{3 * kOne, -20 * kOne, -7 * kOne}, 16, 0, 16, true},
        {{3 * kOne, 0, 7 * kOne - 100 * kOne}, 16, 2, 24, true}, // z negated against the centre
        {{3 * kOne, 0, 7 * kOne + 100 * kOne}, 16, 2, 4, true},
    };
    for (const Case& c : cases) {
        const CollisionCell cell = collision_cell(g, c.p, 0);
        EXPECT_EQ(cell.ix, c.ix);
        EXPECT_EQ(cell.iy, c.iy);
        EXPECT_EQ(cell.iz, c.iz);
        EXPECT_EQ(cell.in_range, c.in_range);
    }
    // z = +k and the grid-frame coordinate -k share a cell.
    g.centre = {0, 0, 0};
    EXPECT_EQ(collision_cell(g, point_at(0, 0, 42), 0).iz, (16 * 10 - 42) / 10);
    // A zero cell size has no cell.
    g.cell.y = 0;
    // One zero size is enough to put the point out of range, though x and z are still usable.
    EXPECT_FALSE(collision_cell(g, point_at(0, 0, 0), 0).in_range);
}

TEST(CollisionGrid, GroundHeight)
{
    const BattleCollisionGrid g = make_collision_fixture();
    struct Case {
        Vec3 p;
        std::uint32_t bits;
        double height;
    };
    // The ramp heights fit (x + 60) / 2: x = -40 gives 10 and x = -25 gives 17.5. The last two
    // points have no ground under them and expect no surface bits and the -1000.0 height.
    const Case cases[] = {
        {point_at(10, 5, 10), kFixtureFloorBits, 0.0},
        {point_at(-70, 5, -30), kFixtureFloorBits, 0.0},
        {point_at(-40, 30, 0), kFixtureRampBits, 10.0},
        {point_at(-25, 30, 5), kFixtureRampBits, 17.5},
        {point_at(120, 5, 0), 0, -1000.0},
        {point_at(400, 5, 0), 0, -1000.0},
    };
    for (const Case& c : cases) {
        std::int32_t h = 0;
        Vec3 n;
        EXPECT_EQ(collision_ground_height(g, c.p, h, n), c.bits);
        EXPECT_NEAR(h / 65536.0, c.height, 1e-3); // the ramp normal is unit only to 16 bits
    }

    // Two floor triangles under the point, the first without surface bits.
    BattleCollisionGrid two = make_collision_fixture();
    two.floor_triangles = {two.triangles[0], two.triangles[4]};
    two.floor_triangles[0].type = 9; // no bits
    two.floor_triangles[1] = two.triangles[0];
    // Raised to 3.0, so the height tells which of the two answered: the search must go on past the
    // first, which has no bits.
    two.floor_triangles[1].v0.y = two.floor_triangles[1].v1.y = two.floor_triangles[1].v2.y = 3 * kOne;
    bucket_everything(two);
    std::int32_t h = 0;
    Vec3 n;
    EXPECT_EQ(collision_ground_height(two, point_at(-50, 9, -50), h, n), kFixtureFloorBits);
    EXPECT_EQ(h, 3 * kOne);
    two.floor_triangles[1].type = 9;
    // One unit short of kOne, which marks this normal apart from the first triangle's. With no
    // bits on either face there is no height, yet n still comes back from the second.
    two.floor_triangles[1].normal = {0, 65535, 0};
    EXPECT_EQ(collision_ground_height(two, point_at(-50, 9, -50), h, n), 0u);
    EXPECT_EQ(h, kNoGroundHeight);
    EXPECT_EQ(n.y, 65535);
}

TEST(CollisionGrid, BodyContacts)
{
    const BattleCollisionGrid g = make_collision_fixture();
    struct Case {
        const char* what;
        Vec3 position;
        Vec3 velocity;
        std::int32_t restitution;
        // Kind of contact and the surface's own bits share this one word, which is compared whole,
        // so an extra flag fails the case too.
        std::int32_t flags;
        Vec3 position_after;
        Vec3 velocity_after;
    };
    // On the floor the centre ends one radius up, at y 1. On the wall it ends at x 48.9, 1.1 from
    // the x 50 that the edge check measures from, so the wall cases end 0.1 further out than the
    // radius. A body already moving away is still moved out but keeps its velocity, and 60 units,
    // under 0.001, is too little to come back as a bounce.
    const Case cases[] = {
        {"resting on the floor",
         point_at(10, 0, 10),
         {},
         6554,
         kCollisionFace | kCollisionFloor | static_cast<std::int32_t>(kFixtureFloorBits),
         point_at(10, 1, 10),
         {}},
        {"full bounce off the wall", point_at(49.5, 10, 0), point_at(1, 0, 0), kOne,
         kCollisionFace | kCollisionWall | static_cast<std::int32_t>(kFixtureWallBits), point_at(48.9, 10, 0),
         point_at(-1, 0, 0)},
        {"moving away keeps its velocity", point_at(49.5, 10, 0), point_at(-0.5, 0, 0), kOne,
         kCollisionFace | kCollisionWall | static_cast<std::int32_t>(kFixtureWallBits), point_at(48.9, 10, 0),
         point_at(-0.5, 0, 0)},
        {"a tiny bounce rounds to none",
         point_at(49.5, 10, 0),
         {60, 0, 0},
         kOne,
         kCollisionFace | kCollisionWall | static_cast<std::int32_t>(kFixtureWallBits),
         point_at(48.9, 10, 0),
         {}},
        {"free in the air", point_at(0, 10, 0), point_at(0.5, 0, 0), kOne, 0, point_at(0, 10, 0),
         point_at(0.5, 0, 0)},
        {"over the wall's top edge",
         point_at(50.5, 15.5, 0),
         point_at(0, -1, 0),
         kOne,
         kCollisionEdge | static_cast<std::int32_t>(kFixtureWallBits),
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CollisionBody body;
        body.position = c.position;
        body.velocity = c.velocity;
        body.radius = kOne;
        body.restitution = c.restitution;
        EXPECT_EQ(collision_collide_body(g, body), c.flags);
        if (c.flags & kCollisionEdge) {
            // Pushed out to the radius from the edge, the motion toward it removed.
            const double dx = body.position.x / 65536.0 - 50.0;
            const double dy = body.position.y / 65536.0 - 15.0;
            // The start offset (0.5, 0.5) is 0.707 long, less than the radius, so the body is
            // touching and has to move out to 1.0.
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.0, 4.0 / 65536);
            // The offset has length 1 by now, so the dot product is the speed along the line from
            // the edge; it must be gone to within 4 units.
            EXPECT_NEAR((body.velocity.x * dx + body.velocity.y * dy) / 65536.0, 0.0, 4.0 / 65536);
            // The edge case leaves its expected position and velocity blank, so the comparisons
            // below must not run for it.
            continue;
        }
        EXPECT_NEAR(body.position.x, c.position_after.x, 2);
        EXPECT_NEAR(body.position.y, c.position_after.y, 2);
        EXPECT_NEAR(body.position.z, c.position_after.z, 2);
        EXPECT_EQ(body.velocity, c.velocity_after);
    }
}

TEST(CollisionGrid, SegmentsAgainstAReference)
{
    const BattleCollisionGrid g = make_collision_fixture();
    std::uint64_t seed = 12345;
    int sure_cases = 0;
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vec3 s = point_at(uniform(seed, -110, 110), uniform(seed, -15, 15), uniform(seed, -110, 110));
        const Vec3 e = point_at(uniform(seed, -110, 110), uniform(seed, -15, 15), uniform(seed, -110, 110));
        bool sure = true;
        std::optional<D3> nearest;
        double best = 1e30;
        for (const BattleCollisionTriangle& t : g.triangles) {
            const RefCrossing r = ref_cross(t, s, e);
            // One doubtful triangle drops the whole segment, even if another was clearly hit,
            // because the doubtful one might have been nearer.
            sure = sure && r.sure;
            if (r.hit) {
                const double d = len(sub(r.point, d3(s)));
                if (d < best) {
                    best = d;
                    nearest = r.point;
                }
            }
        }
        if (!sure) {
            continue;
        }
        ++sure_cases;
        Vec3 hit;
        const bool got = collision_segment_point(g, s, e, hit, true);
        ASSERT_EQ(got, nearest.has_value()) << i;
        Vec3 face_hit;
        const std::int32_t faces = collision_segment_faces(g, s, e, face_hit);
        ASSERT_EQ(faces != 0, nearest.has_value()) << i;
        if (nearest) {
            ++hits;
            // Eight units, about 0.00012, absorb the rounding of the crossing; the two queries'
            // points are then held to exact equality with one another.
            EXPECT_NEAR(hit.x / 65536.0, nearest->x, 8.0 / 65536) << i;
            EXPECT_NEAR(hit.y / 65536.0, nearest->y, 8.0 / 65536) << i;
            EXPECT_NEAR(hit.z / 65536.0, nearest->z, 8.0 / 65536) << i;
            EXPECT_EQ(face_hit, hit) << i;
            EXPECT_NE(faces & kCollisionFace, 0);
        }
    }
    EXPECT_GT(sure_cases, 3000);
    EXPECT_GT(hits, 1000);
}

// The segment walks pass by each face on its own bounds: every answer stays what the walk
// over every face gives, on a dense rough floor with slivers, a wall and a steep face, for
// segments that end near or across them.
// A bumpy floor of 2.0 squares with slivers, a wall and a face seen edge-on from above,
// every cell listing every face; and the same grid without its per-face bounds.
struct BumpyFloor {
    // Holds the same faces and cell lists as whole, so a differing answer can only stem from the
    // bounds.
    BattleCollisionGrid bounded;
    BattleCollisionGrid whole;
};

BumpyFloor bumpy_floor()
{
    BattleCollisionGrid g = make_collision_fixture();
    g.triangles.clear();
    // Five heights from 0 to 0.4. They depend on the corner's own i and k, so neighbouring squares
    // share corner heights and leave no gap: i = 2, k = 1 gives 27 % 5 = 2, height 0.2.
    const auto height = [&](int i, int k) { return ((i * 7 + k * 13) % 5) * 0.1; };
    for (int i = 0; i < 12; ++i) {
        for (int k = 0; k < 12; ++k) {
            const double x = -12 + 2.0 * i;
            const double z = -12 + 2.0 * k;
            const Vec3 a = point_at(x, height(i, k), z);
            const Vec3 b = point_at(x + 2, height(i + 1, k), z);
            const Vec3 c = point_at(x, height(i, k + 1), z + 2);
            const Vec3 d = point_at(x + 2, height(i + 1, k + 1), z + 2);
            const Vec3 up{0, kOne, 0};
            g.triangles.push_back({a, c, b, up, kFixtureFloorType});
            g.triangles.push_back({b, c, d, up, kFixtureFloorType});
        }
    }
    // Slivers (edges 8 and 0.5 from v0), a wall and a face seen edge-on from above.
    g.triangles.push_back({point_at(0, 1, 0), point_at(8, 1, 0), point_at(0, 1, 0.5), {0, kOne, 0}, 1});
    g.triangles.push_back({point_at(3, 0, 3), point_at(3, 0, -3), point_at(3, 4, 3), {-kOne, 0, 0}, 2});
    g.triangles.push_back({point_at(-3, 0, 0), point_at(-3, 4, 0), point_at(-5, 0, 0), {0, 0, kOne}, 2});
    g.floor_triangles = g.triangles;
    bucket_everything(g);
    // Copied after bucketing so that both grids start alike; only the bounds of whole are then
    // emptied.
    BumpyFloor out{g, g};
    out.whole.face_bounds.clear();
    out.whole.floor_face_bounds.clear();
    return out;
}

TEST(CollisionGrid, FaceBoundsChangeNoSegmentAnswer)
{
    const BumpyFloor floor = bumpy_floor();
    const BattleCollisionGrid& g = floor.bounded;
    const BattleCollisionGrid& whole = floor.whole;
    std::uint64_t seed = 99;
    int crossings = 0;
    for (int i = 0; i < 3000; ++i) {
        const double x = uniform(seed, -14, 14);
        const double z = uniform(seed, -14, 14);
        const double reach = i % 3 == 0 ? 12.0 : 1.5;
        const Vec3 s = point_at(x, uniform(seed, -1, 3), z);
        const Vec3 e = point_at(x + uniform(seed, -reach, reach), uniform(seed, -1, 3),
                                z + uniform(seed, -reach, reach));
        for (bool two_sided : {false, true}) {
            // Zeroed alike so that the points can be compared after a miss too: a query that
            // writes on a miss in one grid only shows up.
            Vec3 a{};
            Vec3 b{};
            Vec3 na{};
            Vec3 nb{};
            ASSERT_EQ(collision_segment_point(g, s, e, a, two_sided),
                      collision_segment_point(whole, s, e, b, two_sided))
                << i;
            ASSERT_EQ(a, b) << i;
            const std::int32_t hit = collision_segment_hit(g, s, e, a, na, two_sided);
            ASSERT_EQ(hit, collision_segment_hit(whole, s, e, b, nb, two_sided)) << i;
            ASSERT_EQ(a, b) << i;
            ASSERT_EQ(na, nb) << i;
            crossings += hit != 0 ? 1 : 0;
        }
        Vec3 a{};
        Vec3 b{};
        ASSERT_EQ(collision_segment_faces(g, s, e, a), collision_segment_faces(whole, s, e, b)) << i;
        ASSERT_EQ(a, b) << i;
        ASSERT_EQ(collision_probe_midpoint(g, s, e, a), collision_probe_midpoint(whole, s, e, b)) << i;
        ASSERT_EQ(a, b) << i;
    }
    EXPECT_GT(crossings, 1000);
}

// Bodies of every size, resting, sunk into the floor or pushed along it, some crowding
// a cell with faces: the per-face bounds (and the faces gathered from them) change
// nothing a body query finds.
TEST(CollisionGrid, FaceBoundsChangeNoBodyAnswer)
{
    const BumpyFloor floor = bumpy_floor();
    std::uint64_t seed = 7;
    int contacts = 0;
    for (int i = 0; i < 6000; ++i) {
        const double radii[] = {0.05, 0.5, 1.0, 2.5, 9.0};
        const double r = radii[i % 5];
        CollisionBody body;
        // The lower limit puts the centre a full radius under y 0 and the upper one 1.5 clear of
        // touching it, so bodies start sunk, resting and free.
        body.position = point_at(uniform(seed, -14, 14), uniform(seed, -r, r + 1.5), uniform(seed, -14, 14));
        body.previous_position = body.position;
        body.velocity = point_at(uniform(seed, -3, 3), uniform(seed, -3, 3), uniform(seed, -3, 3));
        body.radius = point_at(r, 0, 0).x;
        body.restitution = static_cast<std::int32_t>(lcg(seed) % kOne);
        // Taken before the first call, which changes body in place; a later copy would start from
        // the pushed-out state.
        CollisionBody other = body;
        const std::int32_t flags = collision_collide_body(floor.bounded, body);
        ASSERT_EQ(flags, collision_collide_body(floor.whole, other)) << i;
        ASSERT_EQ(body.position, other.position) << i;
        ASSERT_EQ(body.velocity, other.velocity) << i;
        contacts += flags != 0 ? 1 : 0;
    }
    EXPECT_GT(contacts, 2000);
}

// The closest point is skipped for edges clearly out of reach; near and far, the contact
// is the one the closest point gives.
TEST(CollisionGrid, EdgeContactAsTheClosestPointGivesIt)
{
    std::uint64_t seed = 1234;
    // The test's own sums (the shared inline helpers are built for the library's
    // wrapping arithmetic); nothing here leaves the 64-bit range.
    const auto diff = [](const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; };
    // Corners reach 3000.0, so a difference is at most about 6000.0, 393216000 units; squared and
    // summed over three axes that is about 4.6e17, well below the 9.2e18 limit.
    const auto dot64 = [](const Vec3& a, const Vec3& b) {
        return std::int64_t{a.x} * b.x + std::int64_t{a.y} * b.y + std::int64_t{a.z} * b.z;
    };
    const auto reference = [&](const CollisionBody& body, const BattleCollisionTriangle& tri) {
        const Vec3* corners[3] = {&tri.v0, &tri.v1, &tri.v2};
        const Vec3& p = body.position;
        for (int i = 0; i < 3; ++i) {
            const Vec3& e0 = *corners[i];
            const Vec3& e1 = *corners[(i + 1) % 3];
            const Vec3 edge = diff(e1, e0);
            const std::int64_t t = dot64(edge, diff(p, e0));
            const std::int64_t l = dot64(edge, edge);
            // t runs from 0 at e0 to l at e1, so this drops points whose foot falls past either
            // end, and edges whose corners coincide.
            if (t < 0 || l == 0 || t > l) {
                continue;
            }
            const Vec3 d = diff(p, segment_closest_point(e0, e1, p));
            // A centre exactly on the edge has no direction to be pushed in and does not count,
            // nor does one exactly at the radius.
            if (d == Vec3{} || body.radius <= 0 || dot64(d, d) >= std::int64_t{body.radius} * body.radius) {
                continue;
            }
            return true;
        }
        return false;
    };
    int touches = 0;
    for (int i = 0; i < 20000; ++i) {
        const double span = i % 2 == 0 ? 3.0 : 3000.0;
        BattleCollisionTriangle tri{point_at(uniform(seed, -span, span), uniform(seed, -span, span), 0),
                                    point_at(uniform(seed, -span, span), 0, uniform(seed, -span, span)),
                                    point_at(0, uniform(seed, -span, span), uniform(seed, -span, span)),
                                    {0, kOne, 0},
                                    1};
        // A point on an edge, moved off it by about the radius.
        const double r = uniform(seed, 0.01, 3.0);
        const double f = uniform(seed, -0.1, 1.1);
        const D3 a = d3(tri.v0);
        const D3 b = d3(tri.v1);
        const double off = r * uniform(seed, 0.9, 1.1);
        CollisionBody body;
        // Moves up by off and sideways by as much as off on x and z, so the true distance to the
        // edge spreads around the radius.
        body.position =
            point_at(a.x + (b.x - a.x) * f + off * uniform(seed, -1, 1), a.y + (b.y - a.y) * f + off,
                     a.z + (b.z - a.z) * f + off * uniform(seed, -1, 1));
        body.radius = point_at(r, 0, 0).x;
        body.velocity = point_at(1, -2, 0.5);
        // Asked first, on the body as placed; the contact test may move it.
        const bool touched = reference(body, tri);
        ASSERT_EQ(collision_edge_contact(body, tri), touched) << i;
        touches += touched ? 1 : 0;
    }
    EXPECT_GT(touches, 2000);
}

TEST(CollisionGrid, FloorAgainstCellHits)
{
    // A floor column triangle at y 0 and a 3D triangle at y -2 under the same point.
    BattleCollisionGrid g = make_collision_fixture();
    g.floor_triangles = {g.triangles[0]};
    BattleCollisionTriangle low = g.triangles[0];
    low.v0.y = low.v1.y = low.v2.y = -2 * kOne;
    low.type = kFixtureWallType;
    g.triangles = {low};
    bucket_everything(g);
    Vec3 hit, normal;
    const std::int32_t flags =
        collision_segment_hit(g, point_at(-50, 3, -50), point_at(-50, -5, -50), hit, normal, false);
    EXPECT_EQ(flags, static_cast<std::int32_t>(kFixtureWallBits) | kCollisionWall);
    // 3277 is 0.05 in 16.16: the point lies just above the floor face at y 0, while the flags name
    // the lower face at -2. The two parts of the answer come from different triangles.
    EXPECT_EQ(hit, (Vec3{-50 * kOne, 3277, -50 * kOne}));
    EXPECT_EQ(normal, (Vec3{0, kOne, 0}));
    EXPECT_TRUE(collision_segment_point(g, point_at(-50, 3, -50), point_at(-50, -5, -50), hit, false));
    // The plain point query leaves the floor list out and adds no lift, so it lands on the lower
    // face exactly.
    EXPECT_EQ(hit, (Vec3{-50 * kOne, -2 * kOne, -50 * kOne}));
    EXPECT_EQ(collision_probe_midpoint(g, point_at(-50, 1, -50), point_at(-50, -1, -50), normal),
              static_cast<std::int32_t>(kFixtureFloorBits) | kCollisionFloor);

    // A type without surface bits never answers the lifted queries.
    g.floor_triangles[0].type = 1011;
    g.triangles[0].type = -1;
    EXPECT_EQ(collision_segment_hit(g, point_at(-50, 3, -50), point_at(-50, -5, -50), hit, normal, false), 0);
    EXPECT_EQ(collision_probe_midpoint(g, point_at(-50, 1, -50), point_at(-50, -1, -50), normal), 0);
    // Even a mask of all ones finds nothing, because a face without surface bits has none to
    // match.
    EXPECT_EQ(collision_find_face(g, point_at(-50, -1.5, -50), kOne, 0xFFFFFFFFu), nullptr);
    EXPECT_EQ(collision_surface_bits(g, 1001), kFixtureFloorBits);
}

TEST(CollisionGrid, FindFace)
{
    const BattleCollisionGrid g = make_collision_fixture();
    struct Case {
        Vec3 p;
        std::int32_t allowance;
        std::uint32_t mask;
        int triangle; // -1 none
    };
    // The floor is found from 0.5 above with an allowance of 1.0 but not with 13107 units, 0.2,
    // nor from 0.5 below, so the allowance reaches out from the front of the face only. A mask
    // without the floor's bits finds nothing there either.
    const Case cases[] = {
        {point_at(10, 0.5, 10), kOne, kFixtureFloorBits, 1},
        {point_at(-10, 0.5, -10), kOne, kFixtureFloorBits, 0},
        {point_at(10, 0.5, 10), kOne, kFixtureWallBits, -1},
        {point_at(10, 0.5, 10), 13107, kFixtureFloorBits, -1},
        {point_at(10, -0.5, 10), kOne, kFixtureFloorBits, -1},
        {point_at(49, 10, 0), 2 * kOne, kFixtureWallBits, 3},
    };
    for (const Case& c : cases) {
        const BattleCollisionTriangle* t = collision_find_face(g, c.p, c.allowance, c.mask);
        // The result points into g.triangles, so subtracting the start of the array gives the
        // index; the null check must come first.
        EXPECT_EQ(t == nullptr ? -1 : static_cast<int>(t - g.triangles.data()), c.triangle);
    }
}

TEST(CollisionGrid, SweepStopsAtTheWall)
{
    const BattleCollisionGrid g = make_collision_fixture();
    CollisionBody body;
    body.position = point_at(60, 10, 0);
    body.velocity = point_at(2, 0.5, 0);
    body.radius = kOne;
    // The path crosses x 50, and the body is set back from there by its radius to 49. Velocity
    // loses its x part of 2, into the wall, and keeps the 0.5 along it.
    const std::int32_t flags = collision_sweep_body(g, point_at(40, 10, 0), point_at(60, 10, 0), body);
    EXPECT_EQ(flags, kCollisionSwept | kCollisionWall | static_cast<std::int32_t>(kFixtureWallBits));
    EXPECT_EQ(body.position, point_at(49, 10, 0));
    EXPECT_EQ(body.velocity, point_at(0, 0.5, 0));
    // Moving along the wall crosses nothing.
    body.position = point_at(45, 10, 5);
    EXPECT_EQ(collision_sweep_body(g, point_at(45, 10, -5), point_at(45, 10, 5), body), 0);
}

// Pins the longest segment the query accepts at 10000.0: from -5000 to 5000 is allowed, and one
// unit more, 1/65536, is refused although the face at x 0 still lies across it.
TEST(CollisionGrid, SegmentLengthLimit)
{
    BattleCollisionGrid g;
    g.cell = {1000 * kOne, 1000 * kOne, 1000 * kOne};
    g.triangles = {{{0, -100 * kOne, -100 * kOne},
                    {0, 100 * kOne, -100 * kOne},
                    {0, 0, 100 * kOne},
                    {-kOne, 0, 0},
                    kFixtureWallType}};
    g.surface_bits[kFixtureWallType] = kFixtureWallBits;
    bucket_everything(g);
    // Needed on a grid built by hand, as the queries return nothing while it is 0.
    g.loaded = 1;
    Vec3 hit;
    const Vec3 s{-5000 * kOne, 10 * kOne, 0};
    EXPECT_TRUE(collision_segment_point(g, s, {5000 * kOne, 10 * kOne, 0}, hit, true));
    EXPECT_FALSE(collision_segment_point(g, s, {5000 * kOne + 1, 10 * kOne, 0}, hit, true));
}

} // namespace
