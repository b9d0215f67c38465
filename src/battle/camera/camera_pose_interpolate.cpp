/*
 * Produces the camera drawn between two simulation steps. The two view functions pick a pair of
 * poses from the snapshots and hand it to camera_pair_interpolate, which either samples the shared
 * scene camera again with a blended request or blends the stored poses directly. Where a target is
 * in use, yaw and pitch are computed from the blended eye and target, so the camera keeps pointing
 * at the target on the way.
 */
#include "battle/camera/camera_pose_interpolate.h"

#include <cmath>

#include "battle/camera/battle_camera.h"
#include "battle/scene/blend_lerp.h"
#include "battle/scene/camera_pose.h"
#include "battle/scene/fight_view.h"

namespace {

// Yaw runs from +z towards +x and pitch is positive upwards: dx 1, dy 0, dz 1 gives yaw pi / 4 and
// pitch 0. A target on the eye itself gives 0 for both.
void angles_from_target(CameraPose& pose)
{
    const float dx = pose.target[0] - pose.eye[0];
    const float dy = pose.target[1] - pose.eye[1];
    const float dz = pose.target[2] - pose.eye[2];
    pose.yaw = std::atan2(dx, dz);
    pose.pitch = std::atan2(dy, std::sqrt(dx * dx + dz * dz));
}

} // namespace

void camera_pair_interpolate(CameraPose& out, const CameraPose& previous, const CameraPose& current,
                             float fraction)
{
    const CameraPose& a = previous;
    const CameraPose& b = current;
    const float f = fraction;
    CameraPose pose;
    if (b.request.scene != nullptr && b.request.scene == a.request.scene) {
        // The same scene camera on both steps: sampled again at the time between.
        CameraSampleRequest request = b.request;
        request.time = blend_lerp(a.request.time, b.request.time, f);
        request.angle = blend_angle(a.request.angle, b.request.angle, f);
        request.blend = blend_lerp(a.request.blend, b.request.blend, f);
        for (int i = 0; i < 3; ++i) {
            request.offset[i] = blend_lerp(a.request.offset[i], b.request.offset[i], f);
            request.base_eye[i] = blend_lerp(a.request.base_eye[i], b.request.base_eye[i], f);
            request.base_target[i] = blend_lerp(a.request.base_target[i], b.request.base_target[i], f);
        }
        camera_rail_sample(pose, request);
        angles_from_target(pose);
        out = pose;
        return;
    }
    for (int i = 0; i < 3; ++i)
        pose.eye[i] = blend_lerp(a.eye[i], b.eye[i], f);
    pose.fov = blend_lerp(a.fov, b.fov, f);
    pose.roll = blend_lerp(a.roll, b.roll, f);
    // The current pose alone decides which way the direction is blended.
    if (b.has_target != 0) {
        pose.has_target = 1;
        for (int i = 0; i < 3; ++i)
            pose.target[i] = blend_lerp(a.target[i], b.target[i], f);
        angles_from_target(pose);
    } else {
        // Yaw can jump by a whole turn between neighbouring directions, so it needs the angle
        // blend; pitch as computed above stays within a quarter turn either way.
        pose.yaw = blend_angle(a.yaw, b.yaw, f);
        pose.pitch = blend_lerp(a.pitch, b.pitch, f);
    }
    // Written last from a local pose, so out may be the same object as either input.
    out = pose;
}

void camera_pose_interpolate(CameraPose& out, const FightView& view, float fraction)
{
    camera_pair_interpolate(out, view.previous.camera, view.current.camera, fraction);
}

void view_camera_interpolate(CameraPose& out, const FightView& view, std::int32_t index, float fraction)
{
    const std::int32_t v = index >= 0 && index < kDrawViewCount ? index : 0;
    camera_pair_interpolate(out, view.previous.views[v], view.current.views[v], fraction);
}
