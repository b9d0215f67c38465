/*
 * Chooses where the fight's main camera and each seat's camera stand after a simulation step, and
 * writes the result into the view's previous and current poses. Candidates are tried in order: a
 * computer pilot's shot, the focused fighter's scene shot, a replay camera, and last the
 * simulation's own camera. Each choice carries a mode number, and the rig remembers the last mode
 * and pose: an unchanged mode moves smoothly, a changed one cuts. The rig also holds rail points
 * and track positions between calls, so it must be reset with the area before a new fight.
 */
#include "battle/camera/battle_camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include <SDL3/SDL_log.h>

#include "battle/scene/fight_view.h"
#include "world/camera/camera_views.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fighter/fighter_slot_valid.h"
#include "world/fixed/fixed_point.h"
#include "world/fixed/int_ops.h"
#include "world/flow/battle_bookkeeping.h"
#include "world/flow/fighter_slot_of.h"
#include "world/stage/prop_collision.h"
#include "world/world.h"
#include "world_loaders/motion_set_sampling.h"
#include "world_loaders/stage_camera_tables.h"

namespace {

constexpr float kDegrees = 0.017453292f;
constexpr int kNeutralFovSetting = 82;
// The tangent of kHalfDefaultFov, 26 degrees, worked out ahead for hud_fov_scale.
constexpr float kTanHalfDefaultFov = 0.4877326f;
constexpr float kHalfDefaultFov = 26.0f;
constexpr float kWideAspect = 9.0f * 0.0625f; // 16:9 across to 4:3 up

// Calls of rail_camera for which a slot keeps its chosen point.
constexpr std::int32_t kRailHold = 60;
constexpr int kRailCandidates = 3;
constexpr float kPilotRailReach = 10.0f;
constexpr float kShowRailReach = 12.5f;
// Far enough that the replay rail camera stands on the rail point itself.
constexpr float kTrackRailReach = 1.0e9f;
constexpr float kSceneEaseTicks = 20.0f;
constexpr std::int32_t kFollowScene = 7;
constexpr std::int32_t kPilotScene = 5;
constexpr std::int32_t kLastScene = 46;
// Spacing of slots within the rail modes: slot 2 at point 5 adds 2 * 64 + 5 = 133. Points below 64
// keep the slots apart.
constexpr std::int32_t kSlotStride = 64;
constexpr std::int32_t kReplayRailStride = 8;
constexpr std::int32_t kReplayRailType = 5;
constexpr std::int32_t kShowPhase = 1;
constexpr float kFollowBack = 8.0f;
constexpr float kFollowRise = 1.65f;

// A fixed camera for the show phase, used while no fighter is in focus.
struct EstablishingShot {
    float eye[3];
    float target[3];
};
constexpr EstablishingShot kEstablishingShots[4] = {
    {{52.5f, 10.0f, 128.0f}, {60.0f, 14.0f, 100.0f}},
    {{13.0f, 3.0f, 23.4f}, {15.5f, 0.0f, 28.0f}},
    {{50.0f, 30.0f, 53.4f}, {25.0f, 13.0f, 90.0f}},
    {{-70.0f, 20.0f, 62.0f}, {-90.0f, 8.0f, 90.0f}},
};

// Checks the range before it touches the array, so callers may pass any slot number, including -1.
bool present(const World& world, std::int32_t slot)
{
    return fighter_slot_valid(slot) && world.fighters[slot].in_use != 0;
}

// Rounds to the nearest fixed-point value and holds out-of-range input at the integer limits,
// since converting it directly would be undefined.
std::int32_t to_fixed(float v)
{
    const double scaled = std::nearbyint(double(v) * fixed::kOne);
    // Written as a negated test so that NaN, which fails every comparison, also ends here.
    if (!(scaled > double(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (scaled >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(scaled);
}

fixed::Vec3 to_fixed(const float (&v)[3])
{
    return {to_fixed(v[0]), to_fixed(v[1]), to_fixed(v[2])};
}

// The point a camera on the fighter looks at: position and look offset, raised by the
// body's height.
void fighter_target(const FighterSlot& f, float (&out)[3])
{
    // The offsets are stored unsigned but carry signed values, hence the casts. The sums wrap in
    // fixed point and are turned to float once at the end.
    const std::uint32_t* look = f.camera.look_offset;
    out[0] = fixed::to_float(fixed::wrap_add(f.position[0], std::int32_t(look[0])));
    out[1] =
        fixed::to_float(fixed::wrap_add(fixed::wrap_add(f.position[1], f.leg_radius), std::int32_t(look[1])));
    out[2] = fixed::to_float(fixed::wrap_add(f.position[2], std::int32_t(look[2])));
}

// Where rail lines of sight end: the body centre.
fixed::Vec3 fighter_view_point(const FighterSlot& f)
{
    return {f.position[0], fixed::wrap_add(f.position[1], f.leg_radius), f.position[2]};
}

// Gathers the slot's timer, point and heading, still in fixed point; scene_request does the
// conversion.
SlotSceneState slot_scene_state(const BattleSlotState& s)
{
    SlotSceneState state;
    state.remaining = s.state_timer;
    for (int i = 0; i < 3; ++i)
        state.offset[i] = s.target_point[i];
    state.angle = s.target_heading;
    return state;
}

// The battle-state machine's slot record read as a camera request: the state number is
// the scene, the sub-phase the active count, the partner the followed slot.
std::int32_t scene_kind(const BattleSlotState& s)
{
    return s.battle_state;
}

std::int32_t active_count(const BattleSlotState& s)
{
    return s.sub_phase;
}

// Copies a scene curve into the form sample_track reads. A new channel is built for each sample,
// so nothing is kept between calls.
MotionChannel curve_channel(const SceneCameraCurve<float>& curve)
{
    MotionChannel channel;
    channel.kind = curve.kind;
    channel.present = curve.present;
    channel.times.reserve(curve.times.size());
    for (const std::int16_t t : curve.times)
        channel.times.push_back(std::uint16_t(t));
    channel.values = curve.values;
    return channel;
}

// Curve numbers follow the order used in camera_rail_sample: 0 roll, 1 field of view, 2 to 4 eye,
// 5 to 7 target.
float curve_at(const SceneCameraEntry& scene, int curve, float time)
{
    return sample_track(curve_channel(scene.curves[std::size_t(curve)]), time);
}

CameraSampleRequest scene_request(const SceneCameraEntry& scene, const SlotSceneState& state)
{
    CameraSampleRequest request;
    request.scene = &scene;
    const float duration = float(scene.duration);
    // The timer counts down while curves run forward. With a duration of 120, 90 remaining gives
    // time 30, and 0 remaining is held at 119, the last tick.
    request.time = std::min(duration - 1.0f, std::max(0.0f, duration - fixed::to_float(state.remaining)));
    request.angle = fixed::angle_to_float(state.angle);
    for (int i = 0; i < 3; ++i)
        request.offset[i] = fixed::to_float(state.offset[i]);
    return request;
}

// A chosen pose P with mode m: one continuous shot when m stays, else a cut.
void write_shot(CameraRig::Shot& shot, CameraPose& previous, CameraPose& current, const CameraPose& pose,
                std::int32_t mode)
{
    // Frames are drawn between previous and current. On a cut both get the new pose, so the camera
    // doesn't sweep across the stage. The old pose has to be read before it is replaced below.
    previous = mode == shot.mode ? shot.pose : pose;
    current = pose;
    shot.pose = pose;
    shot.mode = mode;
}

// Back to what the simulation made of the camera.
void write_simulation(CameraRig::Shot& shot, CameraPose& previous, const CameraPose& current)
{
    // These four modes are the scenes that scene_camera_for_slot eases into the base camera, so
    // their last pose leads on without a jump. Any other shot ends in a cut, and if the simulation
    // already had the camera, previous is left as it came.
    if (shot.mode > kCameraModeScene && shot.mode <= kCameraModeScene + 4)
        previous = shot.pose; // the scene camera fades into the simulation's
    else if (shot.mode != kCameraModeSimulation)
        previous = current;
    shot.pose = current;
    shot.mode = kCameraModeSimulation;
}

// Null when the area has no rail table; the list itself may still be empty, so callers check both.
const std::vector<RailPoint>* area_rail(const StageCameraTables& tables, std::int32_t area)
{
    if (area < 0 || area >= kCameraRailCount)
        return nullptr;
    return &tables.rails[std::size_t(area)];
}

// True when neither the stage nor a prop blocks the segment. It reads the battle data without a
// test, so the caller must make sure it exists.
bool rail_line_clear(const World& world, const fixed::Vec3& from, const fixed::Vec3& to)
{
    fixed::Vec3 hit{};
    fixed::Vec3 normal{};
    if (collision_segment_hit(world.battle_data->collision, from, to, hit, normal, false) != 0)
        return false;
    // The count is capped at the array size before it is used as a loop bound.
    const std::int32_t props = std::min(world.stage.prop_count, std::int32_t(StageState::kProps));
    for (std::int32_t i = 0; i < props; ++i) {
        MeshHit mesh;
        // Just the low byte of the result tells whether there was a hit.
        if ((collision_mesh_segment_hit(world.stage.props[i], from, to, false, mesh) & 0xff) != 0)
            return false;
    }
    return true;
}

// Picks the nearest rail point with a clear line to the anchor out of up to three candidates.
// Needs a valid rig area and at least one point, both of which rail_camera checks first.
std::int32_t choose_rail_point(const CameraRig& rig, const StageCameraTables& tables, const World& world,
                               const std::vector<RailPoint>& points, const fixed::Vec3& anchor)
{
    const std::int32_t n = std::int32_t(points.size());
    const std::int32_t zone = std::clamp(camera_rail_zone(rig.area, anchor), 0, kCameraZonesPerRail - 1);
    const CameraZone& range = tables.zones[std::size_t(rig.area)][std::size_t(zone)];
    // The zone's range is trimmed to the points that exist. If nothing is left, point 0 is the one
    // choice, so the search below always has a point to look at.
    std::int32_t first = std::max(range.first, 0);
    std::int32_t end = std::min(range.end, n);
    if (first >= end) {
        first = 0;
        end = 1;
    }
    const float ax = fixed::to_float(anchor.x);
    const float az = fixed::to_float(anchor.z);

    // Each round takes the nearest distance left; the last point at it stands for all.
    std::int32_t candidates[kRailCandidates];
    int found = 0;
    // Below any squared distance, so a point directly at the anchor still counts in the first
    // round.
    float floor = -1.0f;
    for (int round = 0; round < kRailCandidates; ++round) {
        float best = std::numeric_limits<float>::infinity();
        std::int32_t best_index = -1;
        for (std::int32_t i = first; i < end; ++i) {
            const float dx = points[std::size_t(i)].x - ax;
            const float dz = points[std::size_t(i)].z - az;
            // Distance is squared and ignores height; only the order matters here.
            const float d = dx * dx + dz * dz;
            if (d <= floor)
                continue;
            // The equal case lets a later point replace an earlier one. For squared distances 4,
            // 1, 4, 9 the rounds pick indexes 1, 2 and 3, and index 0 is never tried.
            if (d <= best) {
                best = d;
                best_index = i;
            }
        }
        if (best_index < 0)
            break;
        floor = best;
        candidates[found++] = best_index;
    }
    // Sight can't be tested without battle data; the nearest point is then taken as it is.
    if (world.battle_data) {
        for (int i = 0; i < found; ++i) {
            const RailPoint& p = points[std::size_t(candidates[i])];
            const float at[3] = {p.x, p.y, p.z};
            if (rail_line_clear(world, to_fixed(at), anchor))
                return candidates[i];
        }
    }
    // With every candidate blocked, the nearest one still gives the camera a place.
    return candidates[0];
}

} // namespace

// A default pose with just the target flag set, so nothing from an earlier shot carries over.
CameraPose camera_pose_cleared(std::uint8_t has_target)
{
    CameraPose pose;
    pose.has_target = has_target;
    return pose;
}

// Drops held rail points, track positions and remembered shots by going back to the defaults. The
// area must be passed again because it selects the rail and the establishing shot.
void camera_rig_reset(CameraRig& rig, std::int32_t area)
{
    rig = CameraRig{};
    rig.area = area;
}

// Reads the setting as a horizontal angle in degrees and returns the vertical one. A setting of 90
// gives 2 * atan(1 * 0.5625), about 58.7.
float fov_vertical_from_setting(int setting)
{
    // The formula would give about 52.1 for this setting; returning the default exactly keeps the
    // neutral setting free of any change.
    if (setting == kNeutralFovSetting)
        return kDefaultFov;
    return 2.0f * std::atan(std::tan(float(setting) * 0.5f * kDegrees) * kWideAspect) / kDegrees;
}

// Adds the player's field of view setting to a pose, weighted by how much of the shot belongs to
// the simulation. It adds to pose.fov in place, so it must run once per freshly placed pose.
void camera_fov_blend(CameraPose& pose, std::int32_t mode, int setting)
{
    float weight = 0.0f;
    // Simulation and replay cameras take the full change. An easing scene takes the part it has
    // already given up, so a blend of 0.25 weighs 0.75. The remaining modes below the replay range
    // keep their authored view.
    if (mode == kCameraModeSimulation || mode >= kCameraModeReplay)
        weight = 1.0f;
    else if (mode > kCameraModeScene && mode <= kCameraModeScene + 4)
        weight = pose.request.scene != nullptr ? 1.0f - pose.request.blend : 0.0f;
    const float delta =
        setting == kNeutralFovSetting ? 0.0f : fov_vertical_from_setting(setting) - kDefaultFov;
    pose.fov_delta = delta * weight;
    pose.fov = pose.fov + delta * weight;
}

// Ratio of the default half-angle's tangent to the changed one, so HUD elements follow the zoom.
// Widening by 8 degrees gives tan 26 / tan 30, about 0.84.
float hud_fov_scale(float fov_delta)
{
    if (fov_delta == 0.0f)
        return 1.0f;
    return kTanHalfDefaultFov / std::tan((fov_delta * 0.5f + kHalfDefaultFov) * kDegrees);
}

// An exact match: place_main_camera produces this mode when replay_camera is 0, and other replay
// cameras give higher numbers.
bool camera_rig_mode_is_1100(const CameraRig& rig)
{
    return rig.main.mode == kCameraModeReplay;
}

// Evaluates a scene's curves at the requested time, places them in the world and mixes them with
// the base camera. Without a scene the pose stays cleared, with no target.
void camera_rail_sample(CameraPose& pose, const CameraSampleRequest& request)
{
    pose = camera_pose_cleared(0);
    if (request.scene == nullptr)
        return;
    const SceneCameraEntry& scene = *request.scene;
    const float t = request.time;
    pose.has_target = 1;
    pose.roll = curve_at(scene, 0, t);
    pose.fov = curve_at(scene, 1, t);
    float eye[3] = {curve_at(scene, 2, t), curve_at(scene, 3, t), curve_at(scene, 4, t)};
    float target[3] = {curve_at(scene, 5, t), curve_at(scene, 6, t), curve_at(scene, 7, t)};
    // Relative scenes are authored around the origin: both points turn about the vertical axis,
    // then move by the offset. At 90 degrees a point at x 0, z 5 goes to x 5, z 0.
    if (scene.relative != 0) {
        const float s = std::sin(request.angle);
        const float c = std::cos(request.angle);
        for (float* p : {eye, target}) {
            const float x = p[0];
            const float z = p[2];
            p[0] = x * c + z * s + request.offset[0];
            p[1] = p[1] + request.offset[1];
            p[2] = z * c - x * s + request.offset[2];
        }
    }
    // Blend 1 is the scene alone and 0 the base alone. Roll and field of view aren't mixed here.
    const float h = request.blend;
    for (int i = 0; i < 3; ++i) {
        pose.eye[i] = eye[i] * h + request.base_eye[i] * (1.0f - h);
        pose.target[i] = target[i] * h + request.base_target[i] * (1.0f - h);
    }
    // Kept with the pose because camera_fov_blend later reads the scene and blend from it.
    pose.request = request;
}

void camera_scene_sample(CameraPose& pose, const SceneCameraEntry& scene, const SlotSceneState& state)
{
    camera_rail_sample(pose, scene_request(scene, state));
}

// Returns the mode of the shot the slot's battle state asks for, or 0 for none, in which case out
// should not be used. Base and out must be separate poses, since out is written before base is
// read.
std::int32_t scene_camera_for_slot(const StageCameraTables& tables, const World& world, std::int32_t slot,
                                   const CameraPose& base, CameraPose& out)
{
    if (!present(world, slot) || world.fighters[slot].seat == -1)
        return 0;
    const BattleSlotState& state = world.battle_state.slots[slot];
    const std::int32_t s = scene_kind(state);
    // Also keeps the index into the scene table within range.
    if (s < 1 || s > kLastScene)
        return 0;
    if (s == kFollowScene) {
        // The partner is the fighter being followed, which may have left; present covers that and
        // a number out of range.
        const std::int32_t f = state.partner;
        if (active_count(state) == 0 || !present(world, f))
            return 0;
        const FighterSlot& followed = world.fighters[f];
        out = camera_pose_cleared(1);
        fighter_target(followed, out.target);
        const float yaw = fixed::angle_to_float(std::int32_t(followed.camera.yaw));
        const float pitch = fixed::angle_to_float(std::int32_t(followed.camera.pitch));
        // Stands 8 units from the followed fighter along its camera yaw, and rises by 2 units per
        // radian of pitch, whether it looks up or down.
        out.eye[0] = fixed::to_float(followed.position[0]) + kFollowBack * std::sin(yaw);
        out.eye[1] = fixed::to_float(followed.position[1]) + 2.0f * std::fabs(pitch) + kFollowRise;
        out.eye[2] = fixed::to_float(followed.position[2]) + kFollowBack * std::cos(yaw);
        // The followed slot is part of the mode, so switching to another partner cuts instead of
        // gliding.
        return kCameraModeFollow + f;
    }
    const SceneCameraEntry& scene = tables.scenes[std::size_t(s)];
    if (scene.present == 0)
        return 0;
    const SlotSceneState scene_state = slot_scene_state(state);
    camera_scene_sample(out, scene, scene_state);
    const float remaining = fixed::to_float(scene_state.remaining);
    // Scenes 1 to 4 hand over gradually. With 5 ticks remaining the blend is 0.25: a quarter
    // scene, three quarters base.
    if (s <= 4 && remaining < kSceneEaseTicks) {
        // The shot eases back into the base camera over its last ticks.
        CameraSampleRequest request = scene_request(scene, scene_state);
        request.blend = remaining / kSceneEaseTicks;
        for (int i = 0; i < 3; ++i) {
            request.base_eye[i] = base.eye[i];
            request.base_target[i] = base.target[i];
        }
        camera_rail_sample(out, request);
    }
    return kCameraModeScene + s;
}

// Looks at the fighter from a rail point, pulled in to at most max_distance. Each call advances
// the slot's hold timer, so calling it more often shortens the hold.
void rail_camera(CameraPose& pose, CameraRig& rig, const StageCameraTables& tables, const World& world,
                 std::int32_t slot, float max_distance)
{
    pose = camera_pose_cleared(1);
    if (!fighter_slot_valid(slot))
        return;
    const FighterSlot& fighter = world.fighters[slot];
    fighter_target(fighter, pose.target);
    const std::vector<RailPoint>* points = area_rail(tables, rig.area);
    if (points == nullptr || points->empty()) {
        // Without a rail the eye sits on the target itself.
        std::copy(pose.target, pose.target + 3, pose.eye);
        return;
    }
    const std::int32_t n = std::int32_t(points->size());
    // A new point is chosen when the timer has wrapped to 0, or when the stored index doesn't fit
    // this rail.
    if (rig.rail_timer[slot] == 0 || rig.rail_point[slot] < 0 || rig.rail_point[slot] >= n)
        rig.rail_point[slot] = choose_rail_point(rig, tables, world, *points, fighter_view_point(fighter));
    rig.rail_timer[slot] = (rig.rail_timer[slot] + 1) % kRailHold;

    const RailPoint& p = (*points)[std::size_t(rig.rail_point[slot])];
    const float d[3] = {p.x - pose.target[0], p.y - pose.target[1], p.z - pose.target[2]};
    const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Shortens the line but keeps its direction: a point 20 units away with a reach of 10 puts the
    // eye halfway. For a positive reach the test also rules out dividing by zero.
    if (length > max_distance) {
        for (int i = 0; i < 3; ++i)
            pose.eye[i] = pose.target[i] + d[i] * (max_distance / length);
    } else {
        pose.eye[0] = p.x;
        pose.eye[1] = p.y;
        pose.eye[2] = p.z;
    }
}

// Places a replay camera of the given type for one slot. The eye is remembered in fixed point for
// each slot, so that a chase can continue across calls.
void camera_track_pose(CameraPose& pose, CameraRig& rig, const StageCameraTables& tables, const World& world,
                       std::int32_t slot, std::int32_t type)
{
    pose = camera_pose_cleared(0);
    if (!fighter_slot_valid(slot))
        return;
    const FighterSlot& fighter = world.fighters[slot];
    std::int32_t(&track)[3] = rig.track_pos[slot];
    // The first use starts from the fighter's own camera, as there is no earlier track position.
    if (rig.track_set[slot] == 0) {
        for (int i = 0; i < 3; ++i)
            track[i] = std::int32_t(fighter.camera.eye[i]);
        rig.track_set[slot] = 1;
    }
    if (type == kReplayRailType) {
        rail_camera(pose, rig, tables, world, slot, kTrackRailReach);
        // The rail eye is stored as well, so a later change to the chase camera starts from what
        // was last shown.
        const fixed::Vec3 eye = to_fixed(pose.eye);
        track[0] = eye.x;
        track[1] = eye.y;
        track[2] = eye.z;
        return;
    }
    if (!world.battle_data)
        return;
    // The world is read-only here; the chase needs a different starting eye, so it is set on a
    // copy.
    FighterSlot copy = fighter;
    if (type == kCameraChase) {
        // The path continues from where the track camera last was.
        for (int i = 0; i < 3; ++i)
            copy.camera.eye[i] = std::uint32_t(track[i]);
    }
    const CameraView view = camera_track_eval(copy, *world.battle_data, type);
    track[0] = view.eye.x;
    track[1] = view.eye.y;
    track[2] = view.eye.z;
    pose.eye[0] = fixed::to_float(view.eye.x);
    pose.eye[1] = fixed::to_float(view.eye.y);
    pose.eye[2] = fixed::to_float(view.eye.z);
    pose.target[0] = fixed::to_float(view.target.x);
    pose.target[1] = fixed::to_float(view.target.y);
    pose.target[2] = fixed::to_float(view.target.z);
    pose.has_target = 1;
}

namespace {

// Show-phase camera: a rail shot of the focused fighter if there is one, else the held last shot
// once a focus has been shown, else the area's establishing shot.
void place_show_camera(CameraRig& rig, const StageCameraTables& tables, FightView& view, const World& world)
{
    const BattleState& bs = world.battle_state;
    CameraPose& previous = view.previous.camera;
    CameraPose& current = view.current.camera;
    if (present(world, bs.focus_slot)) {
        const std::int32_t k = bs.focus_slot;
        CameraPose pose;
        rail_camera(pose, rig, tables, world, k, kShowRailReach);
        // The rail point is part of the mode, so moving to another point is a cut while staying on
        // one is continuous.
        write_shot(rig.main, previous, current, pose, kCameraModeRail + kSlotStride * k + rig.rail_point[k]);
        return;
    }
    if (bs.focus_shown != 0) {
        // Under the simulation's camera its latest pose is remembered; under any other shot the
        // remembered pose fills both ends, which freezes the picture.
        if (rig.main.mode == kCameraModeSimulation) {
            rig.main.pose = current;
        } else {
            previous = rig.main.pose;
            current = rig.main.pose;
        }
        return;
    }
    // Two areas share each shot: 2 and 3 use the second, and 6 and above use the last.
    const EstablishingShot& shot = kEstablishingShots[std::clamp(rig.area / 2, 0, 3)];
    CameraPose pose = camera_pose_cleared(1);
    std::copy(shot.eye, shot.eye + 3, pose.eye);
    std::copy(shot.target, shot.target + 3, pose.target);
    write_shot(rig.main, previous, current, pose, kCameraModeEstablish);
}

// A computer pilot's own shot, when one of them has one.
bool pilot_camera(CameraRig& rig, const StageCameraTables& tables, const World& world, CameraPose& pose,
                  std::int32_t& mode)
{
    // The group number is clamped because it is used directly as an index.
    const RumbleContext& group = world.rumble[std::clamp(world.battle_state.rumble_group, 0, 3)];
    for (std::int32_t k = 0; k < World::kFighters; ++k) {
        const BattleSlotState& state = world.battle_state.slots[k];
        // Passes over absent fighters, those with a seat, those marked as having no pilot, those
        // with no active count, and those whose roster entry has no special entry. The first slot
        // that yields a shot wins.
        if (!present(world, k) || world.fighters[k].seat >= 0 || state.no_pilot != 0 ||
            active_count(state) <= 0 || !world_fighter_special_entry(world, group.roster[k]))
            continue;
        const std::int32_t kind = scene_kind(state);
        if (kind == kPilotScene) {
            const SceneCameraEntry& scene = tables.scenes[std::size_t(kPilotScene)];
            // If these conditions fail, the search goes on to the next slot instead of ending.
            if (active_count(state) == 1 && world.battle_state.special_intro_done == 0 &&
                scene.present != 0) {
                camera_scene_sample(pose, scene, slot_scene_state(state));
                mode = kCameraModePilotScene + k;
                return true;
            }
        } else if (kind >= 19 && kind <= 23) {
            rail_camera(pose, rig, tables, world, k, kPilotRailReach);
            mode = kCameraModeRail + kSlotStride * k + rig.rail_point[k];
            return true;
        }
    }
    return false;
}

// Settles the main camera by priority, with mode 0 meaning that nothing has claimed it yet. On
// entry view.current.camera is the base pose that scenes ease into.
void place_main_camera(CameraRig& rig, const StageCameraTables& tables, FightView& view, const World& world)
{
    std::int32_t focus = view.follow_slot;
    // An absent follow slot falls back to seat 0's fighter, or to slot 0 if that seat has none.
    if (!present(world, focus))
        focus = std::max(fighter_slot_of(world, 0), 0);
    CameraPose pose;
    std::int32_t mode = 0;
    if (!pilot_camera(rig, tables, world, pose, mode)) {
        mode = scene_camera_for_slot(tables, world, focus, view.current.camera, pose);
        // A negative replay_camera means no replay camera is selected. Scene shots come first even
        // when one is.
        if (mode == 0 && rig.replay_camera >= 0 && present(world, focus)) {
            camera_track_pose(pose, rig, tables, world, focus, rig.replay_camera);
            // The rail type is numbered by its point, 8 apart, so a new point cuts; the other
            // types have one mode each.
            mode = rig.replay_camera == kReplayRailType
                       ? kCameraModeReplayRail + kReplayRailStride * rig.rail_point[focus]
                       : kCameraModeReplay + rig.replay_camera;
        }
    }
    if (mode != 0)
        write_shot(rig.main, view.previous.camera, view.current.camera, pose, mode);
    else
        write_simulation(rig.main, view.previous.camera, view.current.camera);
}

} // namespace

// Entry point for each tick, run after the world has stepped. It replaces poses in the view only
// where a shot is chosen; otherwise the simulation's current pose stays.
void place_battle_cameras(CameraRig& rig, const StageCameraTables& tables, FightView& view,
                          const World& world)
{
    // Without battle data or camera tables the view is left untouched.
    if (!world.battle_data || !tables.loaded)
        return;
    // The show phase places the main camera alone; seat views and their remembered shots stay as
    // they are.
    if (world.battle_phase == kShowPhase) {
        place_show_camera(rig, tables, view, world);
        return;
    }
    place_main_camera(rig, tables, view, world);
    for (std::int32_t seat = 0; seat < CameraRig::kSeats; ++seat) {
        CameraPose& previous = view.previous.views[seat];
        CameraPose& current = view.current.views[seat];
        const std::int32_t slot = fighter_slot_of(world, seat);
        CameraPose pose;
        // Seats get scene shots only, with no pilot or replay cameras. A seat without a valid slot
        // goes back to the simulation's pose.
        const std::int32_t mode =
            fighter_slot_valid(slot) ? scene_camera_for_slot(tables, world, slot, current, pose) : 0;
        if (mode != 0)
            write_shot(rig.seats[seat], previous, current, pose, mode);
        else
            write_simulation(rig.seats[seat], previous, current);
    }
}

// Does nothing once the tables are loaded, so it may be called repeatedly. A failure is just
// logged; while loaded stays false, place_battle_cameras returns at once and the fight runs on the
// simulation's cameras.
void battle_camera_tables_load(StageCameraTables& tables, const PackFile& core)
{
    if (tables.loaded)
        return;
    std::string error;
    if (!load_battle_camera_tables(tables, core, error))
        SDL_Log("scene cameras: %s", error.c_str());
}
