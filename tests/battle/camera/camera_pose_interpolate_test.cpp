/*
 * Checks how the camera poses of two steps become the pose drawn between them. The first two tests
 * feed camera_pair_interpolate poses without and with a target, because yaw and pitch have a
 * different source in each case. The third compares a blended scene camera with a direct
 * camera_rail_sample, and the last takes the pair from the previous and current halves of a
 * FightView.
 */
#include "battle/camera/camera_pose_interpolate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/camera/battle_camera.h"
#include "battle/scene/camera_pose.h"
#include "battle/scene/fight_view.h"
#include "world_loaders/scene_camera_entry.h"

namespace {

struct CameraBlendCase {
    float previous_yaw;
    float current_yaw;
    float fraction;
    float expected_yaw;
};

// Yaw along the shorter way round, pitch straight; the fraction is not clamped.
TEST(CameraPoseInterpolate, YawWrapTable)
{
    // From 3.1 to -3.1 the plain difference is -6.2; adding a full turn leaves 0.0831853, half of
    // which is 0.0415927. The result is not brought back into range: at fraction 1 it is
    // 3.1831853, not -3.1.
    const CameraBlendCase cases[] = {
        {3.1f, -3.1f, 0.0f, 3.1f},
        {3.1f, -3.1f, 0.5f, 3.1f + 0.0415927f},
        {3.1f, -3.1f, 1.0f, 3.1f + 0.0831853f},
        {-3.1f, 3.1f, 0.5f, -3.1f - 0.0415927f},
        {0.5f, 1.5f, 0.5f, 1.0f},
        {0.5f, 1.5f, 1.5f, 2.0f},
        {-1.0f, 2.0f, 0.5f, 0.5f}, // 3 apart: no turn added
    };
    for (const CameraBlendCase& c : cases) {
        CameraPose a;
        CameraPose b;
        a.yaw = c.previous_yaw;
        b.yaw = c.current_yaw;
        a.pitch = 0.2f;
        b.pitch = 0.4f;
        CameraPose out;
        camera_pair_interpolate(out, a, b, c.fraction);
        EXPECT_NEAR(out.yaw, c.expected_yaw, 2e-6f)
            << c.previous_yaw << " " << c.current_yaw << " " << c.fraction;
        // Pitch runs past its end as well: fraction 1.5 gives 0.2 + 0.3 = 0.5, although the
        // current pose has 0.4.
        EXPECT_NEAR(out.pitch, 0.2f + 0.2f * c.fraction, 1e-6f);
        EXPECT_EQ(out.has_target, 0);
    }
}

TEST(CameraPoseInterpolate, EyeTargetFovAndRoll)
{
    CameraPose a;
    CameraPose b;
    a.eye[0] = 1.0f;
    b.eye[0] = 3.0f;
    a.fov = 50.0f;
    b.fov = 60.0f;
    a.roll = 3.0f;
    b.roll = -3.0f; // not wrapped
    // Only the later pose has a target, yet the result must have one at each fraction, 0 included.
    b.has_target = 1;
    a.target[2] = 10.0f;
    b.target[0] = 3.0f;
    b.target[1] = 2.0f;
    b.target[2] = 12.0f;
    const float fractions[] = {0.0f, 0.5f, 1.0f};
    for (const float f : fractions) {
        CameraPose out;
        camera_pair_interpolate(out, a, b, f);
        const float eye = 1.0f + 2.0f * f;
        const float tx = 3.0f * f;
        const float ty = 2.0f * f;
        const float tz = 10.0f + 2.0f * f;
        EXPECT_FLOAT_EQ(out.eye[0], eye);
        EXPECT_FLOAT_EQ(out.fov, 50.0f + 10.0f * f);
        EXPECT_FLOAT_EQ(out.roll, 3.0f - 6.0f * f);
        EXPECT_EQ(out.has_target, 1);
        EXPECT_FLOAT_EQ(out.target[2], tz);
        // With a target the angles are worked out again from the blended eye and target. At f = 0
        // yaw is atan2(-1, 10), about -0.1; at f = 1 eye and target share x = 3 and yaw is 0.
        EXPECT_FLOAT_EQ(out.yaw, float(std::atan2(double(tx - eye), double(tz))));
        EXPECT_FLOAT_EQ(out.pitch, float(std::atan2(double(ty), std::sqrt(double(tx - eye) * (tx - eye) +
                                                                          double(tz) * tz))));
        EXPECT_EQ(out.fov_delta, 0.0f);
    }
}

// The same scene camera on both steps is sampled again between them; a camera that came
// onto the scene camera is blended as plain values.
TEST(CameraPoseInterpolate, SceneCameraResampledAtTheBlendedTime)
{
    SceneCameraEntry scene;
    scene.present = 1;
    scene.relative = 1;
    scene.duration = 100;
    const float values[8] = {0.0f, 40.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 3.0f};
    for (int i = 0; i < 8; ++i) {
        scene.curves[std::size_t(i)].present = 1;
        scene.curves[std::size_t(i)].values = {values[i]};
    }
    CameraPose a = camera_pose_cleared(1);
    CameraPose b = camera_pose_cleared(1);
    a.request.scene = &scene;
    b.request.scene = &scene;
    a.request.time = 10.0f;
    b.request.time = 20.0f;
    a.request.offset[0] = 2.0f;
    b.request.offset[0] = 4.0f;
    a.request.angle = 3.1f;
    b.request.angle = -3.1f;
    a.eye[0] = 100.0f; // ignored on the scene camera
    CameraPose out;
    camera_pair_interpolate(out, a, b, 0.5f);
    // The expected pose is sampled from a request blended by hand: time (10 + 20) / 2, offset (2 +
    // 4) / 2, and the angle taken the short way.
    CameraSampleRequest request = b.request;
    request.time = 15.0f;
    request.offset[0] = 3.0f;
    request.angle = 3.1f + 0.0415927f;
    CameraPose expected;
    camera_rail_sample(expected, request);
    EXPECT_NEAR(out.eye[0], expected.eye[0], 1e-6f);
    EXPECT_NEAR(out.eye[2], expected.eye[2], 1e-6f);
    // The eye (1, 2, 0) turned by the blended angle and moved by the blended offset.
    EXPECT_NEAR(out.eye[0], std::cos(request.angle) + 3.0f, 1e-5f);
    // The angle is almost exactly pi here, so the eye ends near x = -1 + 3 = 2 and z = 0.
    EXPECT_NEAR(out.eye[2], -std::sin(request.angle), 1e-5f);
    EXPECT_EQ(out.fov, 40.0f);
    EXPECT_EQ(out.request.time, 15.0f);
    EXPECT_NEAR(out.request.angle, request.angle, 2e-6f);

    a.request.scene = nullptr; // onto the scene camera between the steps
    camera_pair_interpolate(out, a, b, 0.5f);
    // Plain blending uses the eyes stored in the poses, (100 + 0) / 2. The scene pointer that the
    // call before left in out must be gone too.
    EXPECT_FLOAT_EQ(out.eye[0], 50.0f);
    EXPECT_EQ(out.request.scene, nullptr);
}

TEST(CameraPoseInterpolate, MainAndViewCamerasOfTheView)
{
    auto view = std::make_unique<FightView>();
    view->previous.camera.eye[1] = 2.0f;
    view->current.camera.eye[1] = 4.0f;
    for (int i = 0; i < 4; ++i) {
        view->previous.views[i].eye[0] = float(i);
        view->current.views[i].eye[0] = float(i + 10);
    }
    CameraPose out;
    camera_pose_interpolate(out, *view, 0.5f);
    EXPECT_EQ(out.eye[1], 3.0f);
    // Each pair is the index asked for and the view expected to answer: 4 and -1 lie outside the
    // four views and fall back to view 0. View i blends to i + 5.
    const int views[][2] = {{0, 0}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}};
    for (const auto& v : views) {
        view_camera_interpolate(out, *view, v[0], 0.5f);
        EXPECT_EQ(out.eye[0], float(v[1]) + 5.0f) << v[0];
    }
    // Frames drawn faster than the steps: every fraction between lies between the poses.
    for (int frame = 0; frame <= 4; ++frame) {
        camera_pose_interpolate(out, *view, float(frame) / 4.0f);
        EXPECT_FLOAT_EQ(out.eye[1], 2.0f + 0.5f * float(frame));
    }
}

} // namespace
