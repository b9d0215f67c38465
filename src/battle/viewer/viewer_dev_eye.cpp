/*
 * Puts the camera at a text-given offset in a fighter's own frame, looking ahead of it.
 */
#include "battle/viewer/viewer_dev_eye.h"

#include <cmath>
#include <cstdio>

#include "battle/scene/camera_pose.h"
#include "battle/scene/fighter_draw_record.h"
#include "battle/viewer/pose_camera.h"

namespace {

constexpr float kLookHeight = 2.0f;

} // namespace

void dev_eye_apply(CameraPose& camera, const FighterDrawRecord& fighter, const char* text)
{
    // sscanf stops at the first number it can't read, so "3,2" leaves c and d at 0.
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    std::sscanf(text, "%f,%f,%f,%f", &a, &b, &c, &d);
    const float s = std::sin(fighter.yaw);
    const float c0 = std::cos(fighter.yaw);
    const float* f = fighter.position;
    // a runs sideways and c ahead; at yaw 0 the eye is position plus (a, b, c).
    camera.eye[0] = f[0] + a * c0 + c * s;
    camera.eye[1] = f[1] + b;
    camera.eye[2] = f[2] - a * s + c * c0;
    camera.target[0] = f[0] + d * s;
    camera.target[1] = f[1] + kLookHeight;
    camera.target[2] = f[2] + d * c0;
    camera.has_target = 1;
    camera_face_target(camera);
}
