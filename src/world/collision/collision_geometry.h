#pragma once

// Fixed-point primitives behind the collision queries: plane distance, projection,
// segment crossings, interpolation and closest points. Pure, integer-only, exact.

#include <algorithm>
#include <cstdint>

#include "world/collision/battle_collision_triangle.h"
#include "world/collision/face_projection.h"
#include "world/collision/segment_crossing.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/fixed/vec3_ops.h"

// round(n . (p - v0)).
std::int32_t face_plane_distance(const BattleCollisionTriangle& tri, const fixed::Vec3& p);
FaceProjection face_project(const BattleCollisionTriangle& tri, const fixed::Vec3& p);
bool face_project_inside(const FaceProjection& proj);
// The barycentric weights as 16.16 rounded quotients.
std::int32_t face_weight_v2(const FaceProjection& proj);
std::int32_t face_weight_v1(const FaceProjection& proj);
// p moved along the normal to plane distance c.
fixed::Vec3 face_move_to_distance(const BattleCollisionTriangle& tri, const fixed::Vec3& p, std::int64_t c);
// v with its component along the unit vector n replaced by e.
fixed::Vec3 set_normal_component(const fixed::Vec3& v, const fixed::Vec3& n, std::int64_t e);
// Segment s-e against the triangle; a non-zero margin widens it by about m along each edge.
// A crossing of the plane far off the face is ruled out by face_segment_clearly_apart.
SegmentCrossing segment_plane_intersect(const BattleCollisionTriangle& tri, const fixed::Vec3& s,
                                        const fixed::Vec3& e, bool two_sided, std::int32_t margin);
// segment_plane_intersect without that test: the reference the test is held to.
SegmentCrossing segment_plane_intersect_unfiltered(const BattleCollisionTriangle& tri, const fixed::Vec3& s,
                                                   const fixed::Vec3& e, bool two_sided, std::int32_t margin);
// p0 + (p1 - p0) * a / b; b positive.
fixed::Vec3 segment_lerp(const fixed::Vec3& p0, const fixed::Vec3& p1, std::int64_t a, std::int64_t b);
fixed::Vec3 segment_closest_point(const fixed::Vec3& a, const fixed::Vec3& b, const fixed::Vec3& p);
// First contact of segment s-e with the sphere (the exit point for a start inside).
bool segment_sphere_hit(const fixed::Vec3& s, const fixed::Vec3& e, const fixed::Vec3& centre,
                        std::int32_t radius, fixed::Vec3& hit);
// A cheap sufficient test that segment_sphere_hit finds no contact: the centre lies far
// off the segment's box on one axis. False when it cannot tell.
bool segment_sphere_clearly_apart(const fixed::Vec3& s, const fixed::Vec3& e, const fixed::Vec3& centre,
                                  std::int32_t radius);
// segment_sphere_hit without that test first: the reference the test is held to.
bool segment_sphere_hit_unfiltered(const fixed::Vec3& s, const fixed::Vec3& e, const fixed::Vec3& centre,
                                   std::int32_t radius, fixed::Vec3& hit);
// One segment's box for sphere after sphere: segment_sphere_clearly_apart's per-segment
// part, worked once.
struct SegmentSphereBox {
    std::int64_t lo[3] = {};
    std::int64_t hi[3] = {};
    bool narrow = false; // every axis's extent under 2^30
};
SegmentSphereBox segment_sphere_box(const fixed::Vec3& s, const fixed::Vec3& e);
// The sphere's reach off a segment's box that rules a touch out: 1.25 |r| + 1.0.
inline std::int64_t segment_sphere_reach(std::int32_t radius)
{
    const std::int64_t r = radius < 0 ? -std::int64_t{radius} : radius;
    return r + r / 4 + fixed::kOne;
}
// How far the centre lies inside the box on each side: the least and the most of
// c - lo and hi - c over the axes (negative when outside).
struct SegmentSphereDepth {
    std::int64_t least;
    std::int64_t most;
};
inline SegmentSphereDepth segment_sphere_depth(const SegmentSphereBox& box, const fixed::Vec3& m)
{
    const std::int64_t c[3] = {m.x, m.y, m.z};
    SegmentSphereDepth d{c[0] - box.lo[0], c[0] - box.lo[0]};
    for (int k = 0; k < 3; ++k) {
        const std::int64_t a = c[k] - box.lo[k];
        const std::int64_t b = box.hi[k] - c[k];
        d.least = std::min(d.least, std::min(a, b));
        d.most = std::max(d.most, std::max(a, b));
    }
    return d;
}
// Whether the centre lies beyond that reach off the box on one axis.
inline bool segment_sphere_box_off(const SegmentSphereBox& box, const fixed::Vec3& m, std::int32_t radius)
{
    return segment_sphere_depth(box, m).least < -segment_sphere_reach(radius);
}
// segment_sphere_clearly_apart(s, e, centre, radius) for the segment of the box: every
// difference under 2^30, and the centre beyond the reach on one axis.
inline bool segment_sphere_box_apart(const SegmentSphereBox& box, const fixed::Vec3& m, std::int32_t radius)
{
    constexpr std::int64_t kNarrow = std::int64_t{1} << 30;
    const SegmentSphereDepth d = segment_sphere_depth(box, m);
    return box.narrow && d.most < kNarrow && d.least < -segment_sphere_reach(radius);
}
// segment_sphere_hit for the segment s-e of the box.
inline bool segment_sphere_hit(const SegmentSphereBox& box, const fixed::Vec3& s, const fixed::Vec3& e,
                               const fixed::Vec3& centre, std::int32_t radius, fixed::Vec3& hit)
{
    return !segment_sphere_box_apart(box, centre, radius) &&
           segment_sphere_hit_unfiltered(s, e, centre, radius, hit);
}
// a / isqrt(b), rounded and saturated; 0 for b = 0.
std::int32_t div_by_sqrt(std::int64_t a, std::uint64_t b);
bool face_contains_xz(const BattleCollisionTriangle& tri, std::int32_t x, std::int32_t z);
bool face_height_at(const BattleCollisionTriangle& tri, std::int32_t x, std::int32_t z, std::int32_t& height);
// Cell index along one axis of n cells of size s centred on c; -1 for a zero size.
std::int32_t div_mod_centered(std::int32_t p, std::int32_t c, std::int32_t s, std::int32_t n);
// The value div_mod_centered divides by s.
inline std::int32_t centred_numerator(std::int32_t p, std::int32_t c, std::int32_t s, std::int32_t n)
{
    return fixed::wrap_sub(fixed::wrap_add(fixed::wrap_mul(n / 2, s), p), c);
}

// Helpers the queries share, inline: they sit in every query's inner loop.
inline std::uint64_t vec_length_sq(const fixed::Vec3& v)
{
    const auto sq = [](std::int32_t c) {
        const std::int64_t w = c;
        return static_cast<std::uint64_t>(w * w);
    };
    return sq(v.x) + sq(v.y) + sq(v.z);
}
inline std::int64_t vec_dot(const fixed::Vec3& a, const fixed::Vec3& b)
{
    return std::int64_t{a.x} * b.x + std::int64_t{a.y} * b.y + std::int64_t{a.z} * b.z;
}
// Unit vector of v in 16.16 (v not zero), v and |v|^2 scaled up together first.
fixed::Vec3 vec_unit(const fixed::Vec3& v);
