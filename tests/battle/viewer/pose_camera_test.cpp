/*
 * Checks how scene points become world positions and how two such points aim the camera. A point
 * tied to a drawn fighter is turned by the fighter's yaw and moved to its position; otherwise its
 * coordinates are used as they are. The expected values are worked out with sines and cosines of
 * the heading, separately from the code under test. DrawnFighter supplies the draw records and
 * eye_and_look the scene.
 */
#include "battle/viewer/pose_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/scene/camera_pose.h"
#include "battle/scene/fighter_draw_record.h"
#include "battle/viewer/pose_scene.h"

namespace {

// Tolerance for results that pass through float trigonometry. Values that are only copied are
// compared exactly.
constexpr double kNear = 1e-5;
constexpr double kPi = 3.14159265358979323846;

struct DrawnFighter {
    FighterDrawRecord records[kDrawFighterCount];

    // Fills one record and leaves the others at their defaults. The slot must lie inside the
    // array, as it is used unchecked.
    DrawnFighter(int slot, float x, float y, float z, float heading)
    {
        records[slot].present = 1;
        records[slot].position[0] = x;
        records[slot].position[1] = y;
        records[slot].position[2] = z;
        records[slot].yaw = heading;
    }
};

// The eye is 6 behind and 3 up, the target 10 ahead and 2 up. Both have x 0, so they stay on the
// fighter's heading line.
PoseScene eye_and_look(std::int32_t slot)
{
    PoseScene scene;
    scene.has_eye = true;
    scene.eye = PosePoint{slot, 0.0f, 3.0f, -6.0f};
    scene.look = PosePoint{slot, 0.0f, 2.0f, 10.0f};
    return scene;
}

TEST(PoseCamera, PointsFollowTheirFighter)
{
    const double a = 0.5;
    const DrawnFighter drawn(0, 10.0f, 1.0f, -4.0f, float(a));
    const PoseScene scene = eye_and_look(0);
    float eye[3] = {};
    float look[3] = {};
    pose_point_resolve(scene.eye, drawn.records, eye);
    pose_point_resolve(scene.look, drawn.records, look);
    // The heading points along (sin a, cos a) in x and z, so the eye's -6 gives 10 - 6 * 0.479 =
    // 7.12. Height is only added: 1 + 3 = 4.
    EXPECT_NEAR(eye[0], 10.0 - 6.0 * std::sin(a), kNear);
    EXPECT_NEAR(eye[1], 4.0, kNear);
    EXPECT_NEAR(eye[2], -4.0 - 6.0 * std::cos(a), kNear);
    EXPECT_NEAR(look[0], 10.0 + 10.0 * std::sin(a), kNear);
    EXPECT_NEAR(look[1], 3.0, kNear);
    EXPECT_NEAR(look[2], -4.0 + 10.0 * std::cos(a), kNear);

    // A sideways offset turns with the fighter too: x 1 at a quarter turn lies along z.
    float side[3] = {};
    const DrawnFighter turned(2, 0.0f, 0.0f, 0.0f, float(kPi / 2));
    pose_point_resolve(PosePoint{2, 1.0f, 0.0f, 0.0f}, turned.records, side);
    EXPECT_NEAR(side[0], 0.0, kNear);
    EXPECT_NEAR(side[2], 1.0, kNear);
}

TEST(PoseCamera, PointsWithoutADrawnFighterAreAbsolute)
{
    struct Case {
        const char* name;
        std::int32_t slot;
        int drawn_slot;
    };
    // Only slot 0 is drawn in these cases, so slot 3 names a record that isn't present, while -1
    // and 6 name no usable record.
    const Case cases[] = {
        {"slot -1", -1, 0},
        {"slot 6", 6, 0},
        {"fighter not drawn", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placed far off and turned, so a point that wrongly followed this fighter would miss the
        // expected values clearly.
        const DrawnFighter drawn(c.drawn_slot, 50.0f, 60.0f, 70.0f, 1.0f);
        float out[3] = {};
        pose_point_resolve(PosePoint{c.slot, 0.0f, 3.0f, -6.0f}, drawn.records, out);
        EXPECT_EQ(out[0], 0.0f);
        EXPECT_EQ(out[1], 3.0f);
        EXPECT_EQ(out[2], -6.0f);
    }
}

TEST(PoseCamera, CameraLooksFromEyeToTarget)
{
    // Inside -pi to pi, so the camera's yaw can be compared without wrapping.
    const double a = -2.0;
    const DrawnFighter drawn(0, 3.0f, 0.5f, 7.0f, float(a));
    PoseScene scene = eye_and_look(0);
    scene.fov = 40.0f;
    scene.roll = 30.0f;
    CameraPose camera;
    // Stale values that differ from the defaults, to prove that applying the scene resets the pose
    // and doesn't just overwrite the parts it sets.
    camera.fov_delta = 9.0f;
    camera.request.blend = 0.25f;
    camera.request.time = 5.0f;
    pose_camera_apply(scene, drawn.records, camera);

    EXPECT_EQ(camera.has_target, 1);
    EXPECT_NEAR(camera.eye[0], 3.0 - 6.0 * std::sin(a), kNear);
    EXPECT_NEAR(camera.target[2], 7.0 + 10.0 * std::cos(a), kNear);
    // Both points lie on the fighter's heading line, so the camera faces along it.
    EXPECT_NEAR(camera.yaw, a, kNear);
    // The target is 1 lower than the eye over a level distance of 6 + 10 = 16, so looking down is
    // a negative pitch.
    EXPECT_NEAR(camera.pitch, std::atan2(-1.0, 16.0), kNear);
    EXPECT_EQ(camera.fov, 40.0f);
    // Roll is given in degrees and stored in radians, whereas the field of view above stays in
    // degrees.
    EXPECT_NEAR(camera.roll, kPi / 6, kNear);
    // Everything else is back at its default.
    EXPECT_EQ(camera.fov_delta, 0.0f);
    EXPECT_EQ(camera.request.blend, 1.0f);
    EXPECT_EQ(camera.request.time, 0.0f);
}

TEST(PoseCamera, FixedPointsGiveAFixedCamera)
{
    const DrawnFighter drawn(0, 3.0f, 0.5f, 7.0f, 1.0f);
    PoseScene scene = eye_and_look(-1);
    // Both points move sideways together; moving only one would swing the yaw away from 0.
    scene.eye.x = 4.0f;
    scene.look.x = 4.0f;
    CameraPose camera;
    pose_camera_apply(scene, drawn.records, camera);
    EXPECT_EQ(camera.eye[0], 4.0f);
    EXPECT_EQ(camera.eye[1], 3.0f);
    EXPECT_EQ(camera.eye[2], -6.0f);
    EXPECT_EQ(camera.target[2], 10.0f);
    EXPECT_NEAR(camera.yaw, 0.0, kNear);
    // The scene sets no field of view or roll, so its defaults of 52 and 0 reach the camera.
    EXPECT_EQ(camera.fov, 52.0f);
    EXPECT_EQ(camera.roll, 0.0f);
}

} // namespace
