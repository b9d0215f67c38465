/*
 * Builds the viewer's fixed camera from two pose points, each either absolute or tied to a
 * fighter. The points are resolved against the current draw records first, and the angles are then
 * derived from the resulting eye and target.
 */
#include "battle/viewer/pose_camera.h"

#include <cmath>
#include <numbers>

#include "battle/scene/camera_pose.h"
#include "battle/scene/fighter_draw_record.h"
#include "battle/viewer/pose_point.h"
#include "battle/viewer/pose_scene.h"

// At yaw 0 the offset (1, 2, 3) adds (-1, 2, 3), so x is mirrored; at a quarter turn it adds (3,
// 2, 1). Height ignores the yaw.
void pose_point_resolve(const PosePoint& point, const FighterDrawRecord (&records)[kDrawFighterCount],
                        float (&out)[3])
{
    if (point.slot >= 0 && point.slot < kDrawFighterCount && records[point.slot].present != 0) {
        const FighterDrawRecord& fighter = records[point.slot];
        const float s = std::sin(fighter.yaw);
        const float c = std::cos(fighter.yaw);
        out[0] = fighter.position[0] - point.x * c + point.z * s;
        out[1] = fighter.position[1] + point.y;
        out[2] = fighter.position[2] + point.x * s + point.z * c;
        return;
    }
    out[0] = point.x;
    out[1] = point.y;
    out[2] = point.z;
}

void camera_face_target(CameraPose& camera)
{
    const float dx = camera.target[0] - camera.eye[0];
    const float dy = camera.target[1] - camera.eye[1];
    const float dz = camera.target[2] - camera.eye[2];
    // Yaw 0 looks along +z. A target straight above the eye gives yaw 0 and pitch pi/2.
    camera.yaw = std::atan2(dx, dz);
    camera.pitch = std::atan2(dy, std::sqrt(dx * dx + dz * dz));
}

void pose_camera_apply(const PoseScene& scene, const FighterDrawRecord (&records)[kDrawFighterCount],
                       CameraPose& camera)
{
    // Resets the fields that are not set below to their defaults.
    camera = CameraPose{};
    pose_point_resolve(scene.eye, records, camera.eye);
    pose_point_resolve(scene.look, records, camera.target);
    camera.has_target = 1;
    camera_face_target(camera);
    camera.fov = scene.fov;
    // The scene holds roll in degrees, the camera in radians.
    camera.roll = std::numbers::pi_v<float> * scene.roll / 180.0f;
}
