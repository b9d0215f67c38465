#pragma once

// Cheap sufficient tests that a face lies out of a query's reach, so that a walk over a
// cell may pass it by without the exact test and still visit the others in order. Each
// says "apart" only where the exact test finds nothing; it answers false whenever it
// cannot tell: coordinates beyond +-8192.0 (where the exact tests' wrapping differences
// stop bounding anything), a normal that is not about unit length, a sliver face under a
// widened crossing test.

#include <algorithm>
#include <cstdint>

#include "world/collision/battle_collision_triangle.h"
#include "world/collision/face_run_bounds.h"
#include "world/fixed/fixed_point.h"

namespace face_reach_detail {

inline constexpr std::int64_t kRange = std::int64_t{1} << 29;
// Rounding of the exact tests (plane distances, projections, interpolation) stays far
// below this many units of 1/65536.
inline constexpr std::int64_t kSlack = 256;
// |n|^2 within 1/64 of 1.0: |n| within 1/128.
inline constexpr std::int64_t kUnitSq = std::int64_t{1} << 32;
inline constexpr std::int64_t kUnitSqTolerance = kUnitSq >> 6;
// The widest crossing margin the segment test reasons about (1.0).
inline constexpr std::int32_t kMaxMargin = fixed::kOne;
// A widened crossing test on a face whose edge lengths from v0 differ more than 4x
// reaches far beyond the face; such faces are never passed by.
inline constexpr int kEdgeRatioSq = 16;

inline bool in_range(const fixed::Vec3& v)
{
    return v.x > -kRange && v.x < kRange && v.y > -kRange && v.y < kRange && v.z > -kRange && v.z < kRange;
}

inline bool face_in_range(const BattleCollisionTriangle& tri)
{
    return in_range(tri.v0) && in_range(tri.v1) && in_range(tri.v2);
}

inline bool unit_normal(const fixed::Vec3& n)
{
    const std::int64_t sq = std::int64_t{n.x} * n.x + std::int64_t{n.y} * n.y + std::int64_t{n.z} * n.z;
    return sq >= kUnitSq - kUnitSqTolerance && sq <= kUnitSq + kUnitSqTolerance;
}

inline std::int32_t min3(std::int32_t a, std::int32_t b, std::int32_t c)
{
    const std::int32_t m = a < b ? a : b;
    return m < c ? m : c;
}

inline std::int32_t max3(std::int32_t a, std::int32_t b, std::int32_t c)
{
    const std::int32_t m = a > b ? a : b;
    return m > c ? m : c;
}

// The face's extent on each axis.
struct Extent {
    std::int64_t lo[3];
    std::int64_t hi[3];
};

inline Extent extent_of(const BattleCollisionTriangle& t)
{
    return {{min3(t.v0.x, t.v1.x, t.v2.x), min3(t.v0.y, t.v1.y, t.v2.y), min3(t.v0.z, t.v1.z, t.v2.z)},
            {max3(t.v0.x, t.v1.x, t.v2.x), max3(t.v0.y, t.v1.y, t.v2.y), max3(t.v0.z, t.v1.z, t.v2.z)}};
}

// True when [lo, hi] misses the extent widened by reach on some axis.
inline bool box_apart(const Extent& x, const std::int64_t (&lo)[3], const std::int64_t (&hi)[3],
                      std::int64_t reach)
{
    return hi[0] < x.lo[0] - reach || lo[0] > x.hi[0] + reach || hi[1] < x.lo[1] - reach ||
           lo[1] > x.hi[1] + reach || hi[2] < x.lo[2] - reach || lo[2] > x.hi[2] + reach;
}

// Every corner within the range: the extent lies in it.
inline bool extent_in_range(const Extent& x)
{
    return x.lo[0] > -kRange && x.lo[1] > -kRange && x.lo[2] > -kRange && x.hi[0] < kRange &&
           x.hi[1] < kRange && x.hi[2] < kRange;
}

} // namespace face_reach_detail

// The sphere at centre with this radius touches nothing of the face: no face, edge or
// corner contact of the body queries. The reach allows for a normal 1/128 off unit length.
inline bool face_sphere_clearly_apart(const BattleCollisionTriangle& tri, const fixed::Vec3& centre,
                                      std::int32_t radius)
{
    using namespace face_reach_detail;
    if (radius <= 0 || radius >= kRange / 2 || !in_range(centre)) {
        return false;
    }
    const Extent x = extent_of(tri);
    const std::int64_t at[3] = {centre.x, centre.y, centre.z};
    const std::int64_t reach = std::int64_t{radius} + radius / 16 + kSlack;
    return box_apart(x, at, at, reach) && extent_in_range(x) && unit_normal(tri.normal);
}

// segment_plane_intersect of s-e with this margin (0 up to 1.0) finds no crossing.
inline bool face_segment_clearly_apart(const BattleCollisionTriangle& tri, const fixed::Vec3& s,
                                       const fixed::Vec3& e, std::int32_t margin)
{
    using namespace face_reach_detail;
    if (margin < 0 || margin > kMaxMargin || !in_range(s) || !in_range(e)) {
        return false;
    }
    const Extent x = extent_of(tri);
    const std::int64_t lo[3] = {std::min(s.x, e.x), std::min(s.y, e.y), std::min(s.z, e.z)};
    const std::int64_t hi[3] = {std::max(s.x, e.x), std::max(s.y, e.y), std::max(s.z, e.z)};
    std::int64_t reach = kSlack;
    if (margin > 0) {
        // The margin widens the face by about margin along each edge, and by up to twice
        // the edges' length ratio times it at the far corners; the weights' rounding adds
        // up to the face's size / 65536.
        const std::int64_t size = std::max({x.hi[0] - x.lo[0], x.hi[1] - x.lo[1], x.hi[2] - x.lo[2]});
        reach += 11 * std::int64_t{margin} + (size >> 12);
    }
    if (!box_apart(x, lo, hi, reach) || !extent_in_range(x) || !unit_normal(tri.normal)) {
        return false;
    }
    if (margin > 0) {
        const auto length_sq = [](const fixed::Vec3& a, const fixed::Vec3& b) {
            const std::int64_t dx = std::int64_t{a.x} - b.x;
            const std::int64_t dy = std::int64_t{a.y} - b.y;
            const std::int64_t dz = std::int64_t{a.z} - b.z;
            return static_cast<unsigned __int128>(dx * dx + dy * dy + dz * dz);
        };
        const unsigned __int128 l1 = length_sq(tri.v1, tri.v0);
        const unsigned __int128 l2 = length_sq(tri.v2, tri.v0);
        if (l1 > kEdgeRatioSq * l2 || l2 > kEdgeRatioSq * l1) {
            return false;
        }
    }
    return true;
}

// face_contains_xz(tri, x, z) is false. That test also takes points on edge v0-v1 carried
// back past v0 by up to its length, and every point of the line a face seen edge-on
// from above lies on; the extent covers the first, and edge-on faces are never passed by.
inline bool face_column_clearly_apart(const BattleCollisionTriangle& tri, std::int32_t x, std::int32_t z)
{
    using namespace face_reach_detail;
    if (x <= -kRange || x >= kRange || z <= -kRange || z >= kRange || !face_in_range(tri)) {
        return false;
    }
    const std::int64_t ax = std::int64_t{tri.v1.x} - tri.v0.x;
    const std::int64_t az = std::int64_t{tri.v1.z} - tri.v0.z;
    const std::int64_t bx = std::int64_t{tri.v2.x} - tri.v0.x;
    const std::int64_t bz = std::int64_t{tri.v2.z} - tri.v0.z;
    if (ax * bz - az * bx == 0) {
        return false;
    }
    const auto apart = [](std::int64_t p, std::int64_t v0, std::int64_t a, std::int64_t b) {
        const std::int64_t lo = std::min({v0, v0 + a, v0 + b, v0 - a});
        const std::int64_t hi = std::max({v0, v0 + a, v0 + b, v0 - a});
        return p < lo || p > hi;
    };
    return apart(x, tri.v0.x, ax, bx) || apart(z, tri.v0.z, az, bz);
}

// The same three tests for every face of a run at once, on its bounds.
inline bool run_sphere_clearly_apart(const FaceRunBounds& b, const fixed::Vec3& centre, std::int32_t radius)
{
    using namespace face_reach_detail;
    if (b.plain == 0 || radius <= 0 || radius >= kRange / 2 || !in_range(centre)) {
        return false;
    }
    const std::int64_t reach = std::int64_t{radius} + radius / 16 + kSlack;
    const std::int64_t at[3] = {centre.x, centre.y, centre.z};
    for (int k = 0; k < 3; ++k) {
        if (at[k] < b.lo[k] - reach || at[k] > b.hi[k] + reach) {
            return true;
        }
    }
    return false;
}

inline bool run_segment_clearly_apart(const FaceRunBounds& b, const fixed::Vec3& s, const fixed::Vec3& e,
                                      std::int32_t margin)
{
    using namespace face_reach_detail;
    if (margin < 0 || margin > kMaxMargin || (margin == 0 ? b.plain : b.widenable) == 0 || !in_range(s) ||
        !in_range(e)) {
        return false;
    }
    const std::int64_t reach = kSlack + (margin > 0 ? 11 * std::int64_t{margin} + b.size_reach : 0);
    const std::int64_t lo[3] = {std::min(s.x, e.x), std::min(s.y, e.y), std::min(s.z, e.z)};
    const std::int64_t hi[3] = {std::max(s.x, e.x), std::max(s.y, e.y), std::max(s.z, e.z)};
    for (int k = 0; k < 3; ++k) {
        if (hi[k] < b.lo[k] - reach || lo[k] > b.hi[k] + reach) {
            return true;
        }
    }
    return false;
}

inline bool run_column_clearly_apart(const FaceRunBounds& b, std::int32_t x, std::int32_t z)
{
    using namespace face_reach_detail;
    if (b.columns == 0 || x <= -kRange || x >= kRange || z <= -kRange || z >= kRange) {
        return false;
    }
    return x < b.column_lo[0] || x > b.column_hi[0] || z < b.column_lo[1] || z > b.column_hi[1];
}
