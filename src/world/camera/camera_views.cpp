/*
 * Works out where the camera stands and what it looks at for each view mode, from the fighter's
 * position and camera angles and the stage geometry, in 16.16. camera_view_eval chooses the view
 * by mode; camera_track_eval does the same for a fighter it may not change. The rail view keeps
 * its chosen point and hold timer in the fighter's camera. The chase view eases away from the eye
 * stored there but does not store the new one, so that is left to the caller.
 */
#include "world/camera/camera_views.h"

#include <limits>

#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fixed/int_ops.h"
#include "world/stage/prop_collision.h"
#include "world/stage/stage_props.h"
#include "world/stage/stage_state.h"

namespace {

using fixed::kOne;
constexpr std::int32_t kLift = 3277; // 0.05
constexpr std::int32_t kChaseRaise = 2 * kOne;
constexpr std::int64_t kChaseAhead = 8 * kOne;
constexpr std::int64_t kChaseBack = 927334;  // 14.15: from 8.0 ahead to 6.15 behind
constexpr std::int64_t kChaseFollow = 12026; // 0.1835
constexpr std::int64_t kCockpitAhead = 24;
constexpr std::int32_t kFixedUp = 108134;    // 1.65
constexpr std::int32_t kLeftSide = -0x58000; // 5.5 to the left
constexpr std::int32_t kHighUp = 5 * kOne;
constexpr std::int32_t kFixedOut = 8 * kOne;
constexpr std::int64_t kPitchRadians = fixed::kAngleToRadians16; // 2^40 / (2^32 / 2 pi) in 16.16
// The timer runs from 1 to 59 and wraps to 0, so a chosen point serves 60 calls, counting the one
// that chose it.
constexpr int kRailHold = 60;
constexpr int kRailCandidates = 3;

// Distances from the head point along the camera's up and forward axes, 16.16.
struct CockpitOffset {
    std::int32_t up;
    std::int32_t forward;
};
// The digits are tenths: k08 is 0.8 * 65536 = 52429 and k16 is 1.6.
constexpr std::int32_t k04 = 26214, k08 = 52429, k09 = 58982, k10 = kOne, k11 = 72090, k12 = 78643,
                       k15 = 98304, k16 = 104858, k17 = 111411, k18 = 117965;
// Indexed by leg_class, 0 to 20. The last row is zero, which puts the eye on the head point itself
// before collision.
constexpr CockpitOffset kCockpit[21] = {
    {k08, k10}, {k09, k10}, {k08, k10}, {k10, k16}, {k11, k15}, {k09, k12}, {k11, k12},
    {k11, k12}, {k10, k09}, {k10, k10}, {k08, k10}, {k04, k17}, {k04, k18}, {k04, k17},
    {k04, k18}, {k04, k17}, {k04, k17}, {k12, k10}, {k12, k12}, {k12, k15}, {0, 0},
};
constexpr CockpitOffset kCockpitOther = {k08, k10};

using fixed::round16_sat;

fixed::Vec3 position_of(const FighterSlot& f)
{
    return {f.position[0], f.position[1], f.position[2]};
}

fixed::Vec3 head_point(const FighterSlot& f)
{
    const FighterCamera& c = f.camera;
    return {fixed::wrap_add(f.position[0], static_cast<std::int32_t>(c.look_offset[0])),
            fixed::wrap_add(f.position[1], static_cast<std::int32_t>(c.look_offset[1])),
            fixed::wrap_add(f.position[2], static_cast<std::int32_t>(c.look_offset[2]))};
}

fixed::Vec3 body_centre(const FighterSlot& f)
{
    return {f.position[0], fixed::wrap_add(f.position[1], f.leg_radius), f.position[2]};
}

// Twice the pitch's size in radians, 16.16.
std::int64_t pitch_term(const FighterCamera& c)
{
    // Read as signed, an angle just below a full turn becomes a small negative pitch, so looking
    // up and down count alike. The added 1 << 39 rounds to nearest. A pitch of 45 degrees gives 2
    // * 0.785 = 1.571, or 102944.
    const std::int64_t p = static_cast<std::int32_t>(c.pitch);
    const std::int64_t m = p < 0 ? -p : p;
    return ((m * kPitchRadians + (std::int64_t{1} << 39)) >> 40) * 2;
}

// base + round16(p a + q b) per component.
fixed::Vec3 offset(const fixed::Vec3& base, std::int64_t p, const fixed::Vec3& a, std::int64_t q,
                   const fixed::Vec3& b)
{
    return {fixed::wrap_add(base.x, round16_sat(p * a.x + q * b.x)),
            fixed::wrap_add(base.y, round16_sat(p * a.y + q * b.y)),
            fixed::wrap_add(base.z, round16_sat(p * a.z + q * b.z))};
}

// The head point raised by leg_radius; the fixed and rail views look at it.
fixed::Vec3 fixed_target(const FighterSlot& f)
{
    const FighterCamera& c = f.camera;
    return {fixed::wrap_add(f.position[0], static_cast<std::int32_t>(c.look_offset[0])),
            fixed::wrap_add(fixed::wrap_add(f.position[1], f.leg_radius),
                            static_cast<std::int32_t>(c.look_offset[1])),
            fixed::wrap_add(f.position[2], static_cast<std::int32_t>(c.look_offset[2]))};
}

// Returns an index from 0 to 4 into CameraRails::zones. Stages 2 and 3 share one layout, 4 and 5
// another, and the rest have only zone 0.
std::int32_t rail_zone(std::int32_t stage, const fixed::Vec3& p)
{
    const std::int64_t x = p.x, y = p.y, z = p.z;
    if (stage / 2 == 1) {
        const std::int64_t cx = x - 2000290;
        const std::int64_t cz = z + 3905559;
        // Inside a circle of radius about 39.3 around x 30.5, z -59.6 height decides between zones
        // 0, 1 and 2; outside it, between 1, 3 and 4.
        if (cx * cx + cz * cz <= 6631845606168) {
            return y < -25 * kOne ? 2 : y >= -kOne / 2 ? 1 : 0;
        }
        return y > -0x28000 ? 1 : y <= -40 * kOne ? 4 : 3;
    }
    if (stage / 2 == 2) {
        // West of x = -92 only the far part beyond -142 has its own zone. East of it the corridor
        // within about 32 of z = 0 and below x = 60.5 is split by height at 12 and 23; the rest is
        // zone 0.
        if (x <= -92 * kOne) {
            return x < -142 * kOne ? 4 : 0;
        }
        if (z < -2097151 || z > 2097151 || x >= 0x3c8000) {
            return 0;
        }
        return y < 12 * kOne ? 1 : y < 23 * kOne ? 2 : 3;
    }
    return 0;
}

bool rail_line_blocked(const BattleData& data, const StageState* stage, const fixed::Vec3& from,
                       const fixed::Vec3& to)
{
    fixed::Vec3 hit{};
    fixed::Vec3 normal{};
    if (collision_segment_hit(data.collision, from, to, hit, normal, false) != 0) {
        return true;
    }
    // Without a stage state only the fixed geometry can block the line.
    if (stage == nullptr) {
        return false;
    }
    // Every prop mesh but the unhittable ones: unlike the shots' test, an open door still
    // hides a rail point.
    for (std::int32_t i = 0; i < stage->prop_count && i < StageState::kProps; ++i) {
        const StageProp& prop = stage->props[i];
        if ((prop.flags & kPropUnhittable) != 0) {
            continue;
        }
        MeshHit mesh;
        if ((collision_mesh_segment_hit(prop, from, to, false, mesh) & 0xff) != 0) {
            return true;
        }
    }
    return false;
}

// Returns the held rail point while the timer runs, and otherwise chooses among up to three of the
// nearest points in the centre's zone, preferring the first with a clear line to the fighter. It
// writes rail_point and rail_timer, which is why the fighter is not const.
fixed::Vec3 rail_eye(FighterSlot& f, const BattleData& data, const StageState* stage)
{
    const CameraRails& rails = data.camera_rails;
    const std::int32_t n = static_cast<std::int32_t>(rails.points.size());
    // With no rail points the eye falls back to the front view.
    if (n == 0) {
        return camera_fixed_view(f, kCameraFront).eye;
    }
    FighterCamera& cam = f.camera;
    if (cam.rail_timer != 0) {
        cam.rail_timer = (cam.rail_timer + 1) % kRailHold;
        // The stored index is checked again before use, so one that does not fit the current list
        // gives point 0.
        const std::int32_t k = cam.rail_point >= 0 && cam.rail_point < n ? cam.rail_point : 0;
        return rails.points[static_cast<std::size_t>(k)];
    }
    const fixed::Vec3 centre = body_centre(f);
    const std::int32_t zone = rail_zone(rails.stage, centre);
    const CameraRails::Zone& z = rails.zones[zone];
    // The zone's range is trimmed to the points that exist.
    const std::int32_t first = z.first < 0 ? 0 : z.first;
    const std::int32_t end = z.end > n ? n : z.end;

    std::int32_t candidates[kRailCandidates];
    std::int32_t found = 0;
    // Each round takes the nearest distance left and drops every point at it.
    std::int64_t floor = -1;
    for (int round = 0; round < kRailCandidates; ++round) {
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        std::int32_t best_index = -1;
        for (std::int32_t i = first; i < end; ++i) {
            const fixed::Vec3& p = rails.points[static_cast<std::size_t>(i)];
            const std::int64_t dx = std::int64_t{p.x} - centre.x;
            const std::int64_t dz = std::int64_t{p.z} - centre.z;
            // Height is left out, so a point far above the fighter can still be the nearest.
            const std::int64_t d = static_cast<std::int64_t>(
                fixed::isqrt(static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dz * dz)));
            if (d <= floor) {
                continue; // removed in an earlier round
            }
            if (d <= best) {
                best = d;
                best_index = i; // the last index of the nearest distance
            }
        }
        if (best_index < 0) {
            break;
        }
        floor = best;
        candidates[found++] = best_index;
    }
    // A zone without points uses the first point of the whole list.
    if (found == 0) {
        candidates[found++] = 0;
    }
    // When all candidates are blocked, the nearest one is used anyway.
    std::int32_t chosen = candidates[0];
    for (std::int32_t i = 0; i < found; ++i) {
        if (!rail_line_blocked(data, stage, rails.points[static_cast<std::size_t>(candidates[i])], centre)) {
            chosen = candidates[i];
            break;
        }
    }
    cam.rail_point = chosen;
    cam.rail_timer = 1;
    return rails.points[static_cast<std::size_t>(chosen)];
}

} // namespace

// Builds three perpendicular axes from yaw and pitch. At zero angles forward is +z, up is +y and
// right is +x; a positive pitch tips forward downward. The right axis has no height because the
// camera has no roll.
CameraAxes camera_axes(const FighterCamera& c)
{
    const std::int64_t sy = fixed::sin(c.yaw), cy = fixed::cos(c.yaw);
    const std::int64_t sp = fixed::sin(c.pitch), cp = fixed::cos(c.pitch);
    CameraAxes a;
    a.forward = {round16_sat(sy * cp), static_cast<std::int32_t>(-sp), round16_sat(cy * cp)};
    a.up = {round16_sat(sy * sp), static_cast<std::int32_t>(cp), round16_sat(cy * sp)};
    a.right = {static_cast<std::int32_t>(cy), 0, static_cast<std::int32_t>(-sy)};
    return a;
}

// w is the share of a: kOne gives a, 0 gives b, and kOne / 4 gives a quarter of a and three
// quarters of b.
fixed::Vec3 point_blend(const fixed::Vec3& a, const fixed::Vec3& b, std::int32_t w)
{
    const std::int64_t v = w;
    const std::int64_t u = std::int64_t{kOne} - w;
    return {round16_sat(a.x * v + b.x * u), round16_sat(a.y * v + b.y * u), round16_sat(a.z * v + b.z * u)};
}

CameraView camera_cockpit_view(const FighterSlot& f, const BattleData& data)
{
    const CameraAxes ax = camera_axes(f.camera);
    const CockpitOffset o = f.leg_class >= 0 && f.leg_class <= 20 ? kCockpit[f.leg_class] : kCockpitOther;
    CameraView v;
    v.eye = offset(head_point(f), o.up, ax.up, o.forward, ax.forward);
    // kCockpitAhead is a plain 24, not 16.16, so the product is already in 16.16 and needs no
    // rounding. The target is measured from the body centre, while the eye starts at the head
    // point.
    v.target = {fixed::wrap_add(f.position[0], static_cast<std::int32_t>(kCockpitAhead * ax.forward.x)),
                fixed::wrap_add(fixed::wrap_add(f.position[1], f.leg_radius),
                                static_cast<std::int32_t>(kCockpitAhead * ax.forward.y)),
                fixed::wrap_add(f.position[2], static_cast<std::int32_t>(kCockpitAhead * ax.forward.z))};
    CollisionBody probe;
    probe.position = v.eye;
    // Both positions are the eye, so the probe has no travel; it only tests whether a sphere of
    // leg_radius fits there. On contact the eye moves to where the collision leaves the probe.
    probe.previous_position = v.eye;
    probe.velocity = {f.velocity[0], f.velocity[1], f.velocity[2]};
    probe.radius = f.leg_radius;
    probe.restitution = 0;
    if (collision_collide_body(data.collision, probe) != 0) {
        v.eye = probe.position;
    }
    return v;
}

CameraView camera_chase_view(const FighterSlot& f, const BattleData& data)
{
    const FighterCamera& cam = f.camera;
    const CameraAxes ax = camera_axes(cam);
    // The camera rises as the pitch leaves level in either direction; the same height is used for
    // the eye and the target.
    const std::int64_t h = pitch_term(cam) + kChaseRaise;
    CameraView v;
    v.target = offset(position_of(f), h, ax.up, kChaseAhead, ax.forward);
    // 8.0 - 14.15 puts the eye 6.15 behind the head point, while the target lies 8.0 ahead of the
    // position.
    fixed::Vec3 candidate = offset(head_point(f), h, ax.up, kChaseAhead - kChaseBack, ax.forward);

    fixed::Vec3 start{f.position[0], fixed::wrap_add(f.position[1], f.head_height), f.position[2]};
    // In the air the wanted eye goes up by head_height less half of leg_radius, and the sight line
    // starts leg_radius lower. The half is rounded away from zero, so 3 gives 2 and -3 gives -2.
    if (f.grounded == 0) {
        const std::int32_t half = f.leg_radius >= 0 ? (f.leg_radius + 1) / 2 : -((1 - f.leg_radius) / 2);
        candidate.y = fixed::wrap_add(candidate.y, fixed::wrap_sub(f.head_height, half));
        start.y = fixed::wrap_add(f.position[1], fixed::wrap_sub(f.head_height, f.leg_radius));
    }
    fixed::Vec3 hit{};
    fixed::Vec3 normal{};
    // If geometry lies between the fighter and the wanted eye, the eye goes to the hit point moved
    // out along the normal, so the camera does not aim for a place behind a wall.
    if (collision_segment_hit(data.collision, start, candidate, hit, normal, false) != 0) {
        candidate = {fixed::wrap_add(hit.x, normal.x), fixed::wrap_add(hit.y, normal.y),
                     fixed::wrap_add(hit.z, normal.z)};
    }

    const fixed::Vec3 previous{static_cast<std::int32_t>(cam.eye[0]), static_cast<std::int32_t>(cam.eye[1]),
                               static_cast<std::int32_t>(cam.eye[2])};
    // Only 0.1835 of the gap is closed per call, so 10.0 away moves 1.835 and the camera trails
    // smoothly.
    fixed::Vec3 step{round16_sat(std::int64_t{fixed::wrap_sub(candidate.x, previous.x)} * kChaseFollow),
                     round16_sat(std::int64_t{fixed::wrap_sub(candidate.y, previous.y)} * kChaseFollow),
                     round16_sat(std::int64_t{fixed::wrap_sub(candidate.z, previous.z)} * kChaseFollow)};
    fixed::Vec3 eye{fixed::wrap_add(previous.x, step.x), fixed::wrap_add(previous.y, step.y),
                    fixed::wrap_add(previous.z, step.z)};
    const std::int64_t near = std::int64_t{f.leg_radius} + kOne;
    // The guard keeps the unsigned comparison below valid, since a negative limit would turn into
    // a huge one.
    if (near > 0) {
        const fixed::Vec3 centre = body_centre(f);
        const std::int64_t dx = std::int64_t{eye.x} - centre.x;
        const std::int64_t dy = std::int64_t{eye.y} - centre.y;
        const std::int64_t dz = std::int64_t{eye.z} - centre.z;
        const std::uint64_t sq = static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy) +
                                 static_cast<std::uint64_t>(dz * dz);
        if (fixed::isqrt(sq) < static_cast<std::uint64_t>(near)) {
            // Too close to the body, the eye creeps up by 0.05 per call. The step gets the same
            // lift so that it still equals the eye minus the previous eye when it becomes the
            // probe's velocity.
            eye.y = fixed::wrap_add(eye.y, kLift);
            step.y = fixed::wrap_add(step.y, kLift);
        }
    }
    CollisionBody probe;
    probe.position = eye;
    // The probe runs from the old eye to the new one with a radius of 1.0, so the eased movement
    // is checked as well as the wanted place.
    probe.previous_position = previous;
    probe.velocity = step;
    probe.radius = kOne;
    probe.restitution = 0;
    if (collision_collide_body(data.collision, probe) != 0) {
        eye = probe.position;
    }
    v.eye = eye;
    return v;
}

CameraView camera_fixed_view(const FighterSlot& f, std::int32_t mode)
{
    const FighterCamera& cam = f.camera;
    // a is the distance along the yaw, b to the right and c upward. These starting values are the
    // front view, and a mode without a branch below keeps them. At yaw 0 the front eye is 8.0
    // along +z and the left eye 5.5 along -x.
    std::int64_t a = kFixedOut, b = 0, c = kFixedUp + pitch_term(cam);
    if (mode == kCameraLeft) {
        a = 0;
        b = kLeftSide;
        // The left view stays at 1.65 whatever the pitch; the other two rise with it.
        c = kFixedUp;
    } else if (mode == kCameraHighRight) {
        a = 0;
        b = kFixedOut;
        c = kHighUp + pitch_term(cam);
    }
    const std::int64_t sy = fixed::sin(cam.yaw), cy = fixed::cos(cam.yaw);
    CameraView v;
    v.eye = {fixed::wrap_add(f.position[0], round16_sat(b * cy + a * sy)),
             fixed::wrap_add(f.position[1], static_cast<std::int32_t>(c)),
             fixed::wrap_add(f.position[2], round16_sat(a * cy - b * sy))};
    v.target = fixed_target(f);
    return v;
}

CameraView camera_view_eval(FighterSlot& f, const BattleData& data, const StageState* stage,
                            std::int32_t mode)
{
    switch (mode) {
    case kCameraCockpit:
        return camera_cockpit_view(f, data);
    case kCameraLeft:
    case kCameraHighRight:
    case kCameraFront:
        return camera_fixed_view(f, mode);
    case kCameraRail:
        return {rail_eye(f, data, stage), fixed_target(f)};
    // Modes without a case of their own get the chase view.
    default:
        return camera_chase_view(f, data);
    }
}

std::int32_t camera_rail_zone(std::int32_t stage, const fixed::Vec3& point)
{
    return rail_zone(stage, point);
}

CameraView camera_track_eval(const FighterSlot& f, const BattleData& data, std::int32_t mode)
{
    if (mode == kCameraCockpit) {
        return camera_cockpit_view(f, data);
    }
    if (mode == kCameraChase) {
        return camera_chase_view(f, data);
    }
    // The rail mode ends up here too and gets the front view, because choosing a rail point would
    // have to write to the fighter.
    return camera_fixed_view(f, mode);
}
