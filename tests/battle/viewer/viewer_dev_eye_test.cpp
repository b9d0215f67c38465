/*
 * Checks dev_eye_apply, which reads comma-separated numbers and places the camera relative to a
 * fighter's position and yaw. The first three offset the eye sideways, up and ahead, and the
 * fourth is how far ahead the target lies. The camera's yaw and pitch must then match the line
 * from eye to target.
 */
#include "battle/viewer/viewer_dev_eye.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/scene/camera_pose.h"
#include "battle/scene/fighter_draw_record.h"

namespace {

constexpr double kDevEyeNear = 1e-5;

TEST(ViewerDevEye, EyeInTheFighterFrame)
{
    FighterDrawRecord fighter;
    fighter.present = 1;
    fighter.position[0] = 1.0f;
    fighter.position[1] = 2.0f;
    fighter.position[2] = 3.0f;
    const double h = 0.75;
    fighter.yaw = float(h);
    CameraPose camera;
    camera.fov = 30.0f;
    camera.roll = 0.5f;
    dev_eye_apply(camera, fighter, "1.5,4,-8,12");
    const double s = std::sin(h);
    const double c = std::cos(h);
    // Ahead is (sin, cos) in x and z and sideways is (cos, -sin), so -8 puts the eye behind the
    // fighter. Heights add to the fighter's 2: the eye is at 2 + 4 = 6, the target a fixed 2
    // above, at 4.
    const double eye[3] = {1.0 + 1.5 * c - 8.0 * s, 6.0, 3.0 - 1.5 * s - 8.0 * c};
    const double target[3] = {1.0 + 12.0 * s, 4.0, 3.0 + 12.0 * c};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(camera.eye[k], eye[k], kDevEyeNear) << k;
        EXPECT_NEAR(camera.target[k], target[k], kDevEyeNear) << k;
    }
    EXPECT_EQ(camera.has_target, 1);
    const double dx = target[0] - eye[0];
    const double dy = target[1] - eye[1];
    const double dz = target[2] - eye[2];
    EXPECT_NEAR(camera.yaw, std::atan2(dx, dz), kDevEyeNear);
    EXPECT_NEAR(camera.pitch, std::atan2(dy, std::sqrt(dx * dx + dz * dz)), kDevEyeNear);
    // The text has no say over fov and roll, which keep what the camera had.
    EXPECT_EQ(camera.fov, 30.0f);
    EXPECT_EQ(camera.roll, 0.5f);
}

TEST(ViewerDevEye, MissingNumbersCountAsZero)
{
    FighterDrawRecord fighter;
    fighter.present = 1;
    CameraPose camera;
    dev_eye_apply(camera, fighter, "0,3");
    EXPECT_EQ(camera.eye[0], 0.0f);
    EXPECT_EQ(camera.eye[1], 3.0f);
    EXPECT_EQ(camera.eye[2], 0.0f);
    EXPECT_EQ(camera.target[1], 2.0f);
    EXPECT_EQ(camera.target[2], 0.0f);
    dev_eye_apply(camera, fighter, "");
    EXPECT_EQ(camera.eye[1], 0.0f);
}

} // namespace
