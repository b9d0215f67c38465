/*
 * Tests bodies and segments against the twelve triangles of each stage prop. Both paths first
 * reject distant props by cell, then run the triangle geometry: a body is pushed out and may start
 * a door opening, while a segment reports the nearest face it crosses. kPropTouched carries
 * contact from the body test to the door step. A segment walk passed in must have been built from
 * the same start and end.
 */
#include "world/stage/prop_collision.h"

#include "world/collision/collision_geometry.h"
#include "world/collision/collision_queries.h"
#include "world/fixed/int_ops.h"
#include "world/stage/prop_segment_cells.h"
#include "world/stage/prop_segment_walk.h"
#include "world/stage/stage_props.h"

namespace {

using fixed::Vec3;

constexpr std::int32_t kPropContact = 0x20000;
constexpr std::int32_t kFaceMargin = 3277; // 0.05
constexpr std::int32_t kBackOff = 2 * fixed::kOne;

// Rows 0 to 2 of a stored face are its corners and row 3 is its normal.
BattleCollisionTriangle triangle_of(const StageProp& prop, int face)
{
    const std::int32_t(&t)[4][3] = prop.triangles[face];
    BattleCollisionTriangle tri;
    tri.v0 = {t[0][0], t[0][1], t[0][2]};
    tri.v1 = {t[1][0], t[1][1], t[1][2]};
    tri.v2 = {t[2][0], t[2][1], t[2][2]};
    tri.normal = {t[3][0], t[3][1], t[3][2]};
    return tri;
}

} // namespace

bool stage_prop_collidable(const StageProp& prop)
{
    return (prop.flags & (kPropUnhittable | kPropDoorOpen)) == 0;
}

std::int32_t stage_props_touch(StageState& stage, const BattleCollisionGrid& grid, CollisionBody& body)
{
    std::int32_t result = 0;
    for (std::int32_t i = 0; i < stage.prop_count && i < StageState::kProps; ++i) {
        StageProp& prop = stage.props[i];
        if (!stage_prop_collidable(prop)) {
            continue;
        }
        // A prop that isn't near keeps its kPropTouched flag as it was, and still goes through the
        // door step below.
        if (prop_point_near(prop, body.position)) {
            BattleCollisionTriangle box[12];
            for (int f = 0; f < 12; ++f) {
                box[f] = triangle_of(prop, f);
            }
            const std::int32_t f = collision_collide_box(grid, box, body);
            if (f == 0) {
                prop.flags &= ~kPropTouched;
                continue;
            }
            prop.flags |= kPropTouched;
            result |= f | kPropContact;
        }
        if ((prop.flags & kPropForcedShut) != 0 || (prop.flags & kPropTouched) == 0) {
            continue;
        }
        if (prop.state == 0) {
            prop.timer = 0;
            prop.state = stage_prop_open_state(prop.type);
        } else if (prop.state == 9) {
            // Mirrors the timer over 60 steps instead of restarting it: 20 becomes 40.
            prop.timer = 60 - prop.timer;
            prop.state = stage_prop_open_state(prop.type);
        } else {
            // In other states the touch is dropped, so that it doesn't linger until state 0 or 9
            // and open the door then.
            prop.flags &= ~kPropTouched;
        }
    }
    return result;
}

std::int32_t collision_mesh_segment_hit(const StageProp& prop, const Vec3& start, const Vec3& end,
                                        bool two_sided, MeshHit& out)
{
    if ((prop.flags & kPropUnhittable) != 0) {
        return 0;
    }
    // Most props lie far off most segments: the box test spares their walk.
    if (prop_segment_clearly_apart(prop, start, end)) {
        return 0;
    }
    return collision_mesh_segment_hit(prop, start, end, prop_segment_walk(start, end), two_sided, out);
}

std::int32_t collision_mesh_segment_hit(const StageProp& prop, const Vec3& start, const Vec3& end,
                                        const PropSegmentWalk& walk, bool two_sided, MeshHit& out)
{
    if ((prop.flags & kPropUnhittable) != 0 || !prop_walk_reaches(prop, start, walk)) {
        return 0;
    }
    const Vec3& u = walk.unit;
    // The start is moved back 2.0 against the direction, so a face at or just behind the start can
    // still be crossed. Distances below count from this shifted point.
    const Vec3 shifted{fixed::saturate32(std::int64_t{start.x} - kBackOff * std::int64_t{u.x} / fixed::kOne),
                       fixed::saturate32(std::int64_t{start.y} - kBackOff * std::int64_t{u.y} / fixed::kOne),
                       fixed::saturate32(std::int64_t{start.z} - kBackOff * std::int64_t{u.z} / fixed::kOne)};
    std::int32_t result = 0;
    bool first = true;
    for (int face = 0; face < 12; ++face) {
        const BattleCollisionTriangle tri = triangle_of(prop, face);
        const SegmentCrossing c = segment_plane_intersect(tri, shifted, end, two_sided, kFaceMargin);
        if (!c.hit) {
            continue;
        }
        // The reported point is lifted off the face by 0.05 of its normal.
        const Vec3 p{
            static_cast<std::int32_t>(c.point.x + fixed::round16(std::int64_t{tri.normal.x} * kFaceMargin)),
            static_cast<std::int32_t>(c.point.y + fixed::round16(std::int64_t{tri.normal.y} * kFaceMargin)),
            static_cast<std::int32_t>(c.point.z + fixed::round16(std::int64_t{tri.normal.z} * kFaceMargin))};
        const std::uint64_t sq =
            fixed::wide_length_sq(fixed::wide_sub(p.x, shifted.x), fixed::wide_sub(p.y, shifted.y),
                                  fixed::wide_sub(p.z, shifted.z));
        const std::uint64_t root = sq == 0 ? 0 : fixed::isqrt(sq);
        const bool too_far = root > static_cast<std::uint64_t>(fixed::kInt32Max);
        const auto d =
            static_cast<std::int32_t>(too_far ? fixed::kInt32Max : static_cast<std::int64_t>(root));
        // The first hit is taken unconditionally because out.distance may hold 0 or an old value,
        // which later distances might never beat. Equal distances keep the lower face number.
        if (first || (!too_far && d < out.distance)) {
            out.face = face;
            out.distance = d;
            out.point = p;
        }
        first = false;
        result = 1;
    }
    return result;
}

std::int32_t stage_props_segment_hit(const StageState& stage, const Vec3& start, const Vec3& end)
{
    // The result comes from the last prop hit in list order, not the nearest, so it only serves as
    // a yes or no.
    std::int32_t result = 0;
    for (std::int32_t i = 0; i < stage.prop_count && i < StageState::kProps; ++i) {
        const StageProp& prop = stage.props[i];
        if (!stage_prop_collidable(prop)) {
            continue;
        }
        MeshHit hit;
        const std::int32_t r = collision_mesh_segment_hit(prop, start, end, false, hit);
        if ((r & 0xFF) != 0) {
            result = r;
        }
    }
    return result;
}
