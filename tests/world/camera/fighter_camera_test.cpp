/*
 * Follows the fighter camera from buttons to the eye position, and ends with the projection of
 * points onto the screen. The mode step turns buttons into a current mode, a target mode and a
 * countdown; the update then evaluates the views and mixes them by that countdown. The rail view
 * keeps its chosen point and a timer in the camera between calls, so its result depends on the
 * calls before it. Positions are picked around the pose fixture's wall at x = 50.
 */
#include "world/camera/fighter_camera_step.h"

#include <gtest/gtest.h>

#include <memory>

#include "world/camera/camera_views.h"
#include "world/camera/view_projection.h"
#include "world/fixed/fixed_point.h"
#include "world/pose/pose_fixture.h"
#include "world/stage/stage_props.h"
#include "world/stage/stage_state.h"
#include "world/support/stage_fixture.h"

namespace {

using fixed::kOne;

// The camera keeps its eye as unsigned words; the casts give back signed coordinates for comparing
// with a view's eye.
fixed::Vec3 eye_of(const FighterCamera& c)
{
    return {static_cast<std::int32_t>(c.eye[0]), static_cast<std::int32_t>(c.eye[1]),
            static_cast<std::int32_t>(c.eye[2])};
}

TEST(FighterCamera, ModeTransitions)
{
    // The modes are 0 cockpit, 1 chase, 2 left, 3 high right, 4 front and 5 rail; cycling goes
    // round 2 to 5. A blend leaves mode alone and sets target_mode with transition 39. Later steps
    // lower the count, and the one that finds 0 copies the target into mode, 40 steps after the
    // press.
    struct Case {
        const char* what;
        std::int32_t mode, target, transition, camo_state;
        bool allow;
        std::uint32_t buttons;
        std::int32_t mode_after, target_after, transition_after, rail_after;
    };
    const Case cases[] = {
        {"chase from the cockpit starts a blend", 0, 0, 0, 0, true, 0x800, 0, 1, 39, 7},
        {"cockpit from the chase starts a blend", 1, 1, 0, 0, true, 0x400, 1, 0, 39, 7},
        {"the cockpit needs the early reset", 1, 1, 0, 0, false, 0x400, 1, 1, 0, 7},
        {"no second blend while one runs", 0, 1, 39, 0, true, 0x400, 0, 1, 38, 7},
        {"nor with the chase button", 0, 1, 39, 0, true, 0x800, 0, 1, 38, 7},
        {"the blend ends when it finds 0", 0, 1, 0, 0, true, 0, 1, 1, 0, 7},
        {"forward from the rail wraps to left", 5, 5, 0, 0, true, 0x1000, 2, 2, 0, 0},
        {"back from left goes to the rail", 2, 2, 0, 0, true, 0x2000, 5, 5, 0, 0},
        {"forward from the chase", 1, 1, 0, 0, true, 0x1000, 2, 2, 0, 0},
        {"back from the cockpit", 0, 0, 0, 0, true, 0x2000, 5, 5, 0, 0},
        {"forward from high right", 3, 3, 0, 0, true, 0x1000, 4, 4, 0, 0},
        {"camouflaged: no cycling", 2, 2, 0, 4, true, 0x1000, 2, 2, 0, 7},
        {"current mode asked: cycling still runs", 1, 1, 0, 0, true, 0x800 | 0x1000, 2, 2, 0, 0},
        {"current mode asked while camouflaged", 1, 1, 0, 2, true, 0x800 | 0x1000, 1, 1, 0, 7},
        {"cycling waits for a blend", 0, 1, 5, 0, true, 0x1000, 0, 1, 4, 7},
    };
    for (const Case& c : cases) {
        FighterSlot f{};
        f.camera.mode = c.mode;
        f.camera.target_mode = c.target;
        f.camera.transition = c.transition;
        // A value no step here produces by itself: 0 afterwards shows that cycling ran and cleared
        // the timer, 7 that it did not.
        f.camera.rail_timer = 7;
        f.camo.camo_state = c.camo_state;
        f.buttons = c.buttons;
        camera_mode_step(f, c.allow);
        EXPECT_EQ(f.camera.mode, c.mode_after) << c.what;
        EXPECT_EQ(f.camera.target_mode, c.target_after) << c.what;
        EXPECT_EQ(f.camera.transition, c.transition_after) << c.what;
        EXPECT_EQ(f.camera.rail_timer, c.rail_after) << c.what;
    }
}

TEST(FighterCamera, BlendWeightsTheCurrentView)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    f.camera.mode = 2;
    f.camera.target_mode = 4;
    f.camera.transition = 0;
    camera_update(f, *data, nullptr);
    EXPECT_EQ(eye_of(f.camera), camera_fixed_view(f, 4).eye) << "transition 0 shows the target mode whole";

    // The divisor is 40, so even at 39 one fortieth of the target view shows. Rounding the weight
    // from 63897.6 to 63898 shifts the eye by 0.4 / 65536 of the distance between the views, 4
    // units for 10.0, hence the tolerance of 8.
    f.camera.transition = 39;
    camera_update(f, *data, nullptr);
    const fixed::Vec3 left = camera_fixed_view(f, 2).eye;
    const fixed::Vec3 front = camera_fixed_view(f, 4).eye;
    // 39/40 of the current view.
    // (the weight 39/40 is itself rounded to 63898 / 65536)
    EXPECT_NEAR(eye_of(f.camera).x, left.x + (front.x - left.x) / 40.0, 8.0);
    EXPECT_NEAR(eye_of(f.camera).z, left.z + (front.z - left.z) / 40.0, 8.0);
}

TEST(FighterCamera, ComputerPilotsSeeTheCockpit)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    // Seat -1 marks a computer pilot, for whom the front view asked for below is ignored.
    f.seat = -1;
    f.camera.mode = 4;
    f.camera.target_mode = 4;
    camera_update(f, *data, nullptr);
    EXPECT_EQ(eye_of(f.camera), camera_cockpit_view(f, *data).eye);
}

TEST(FighterCamera, RailWithoutPointsShowsTheFrontView)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    EXPECT_EQ(camera_view_eval(f, *data, nullptr, 5).eye, camera_fixed_view(f, 4).eye);
}

TEST(FighterCamera, RailPicksTheNearestUnblockedPoint)
{
    auto data = make_pose_fixture();
    // From the fighter at x = 60 these lie about 20, 30 and 60 away, so plain distance would pick
    // the first.
    data->camera_rails.points = {
        {40 * kOne, 5 * kOne, 0}, {60 * kOne, 5 * kOne, -30 * kOne}, {0, 5 * kOne, 0}};
    data->camera_rails.zones[0] = {0, 3};
    FighterSlot f = make_pose_fighter(*data, 60 * kOne, 0);
    // Behind the wall at x = 50: the nearest point looks at it from the front and is
    // hidden; the next one stands on the fighter's side.
    EXPECT_EQ(camera_view_eval(f, *data, nullptr, 5).eye, data->camera_rails.points[1]);
    EXPECT_EQ(f.camera.rail_point, 1);
    EXPECT_EQ(f.camera.rail_timer, 1);
    // The choice holds while the timer runs.
    f.position[0] = 0;
    // The fighter now stands right under point 2, yet point 1 is kept, because the timer is
    // already running.
    camera_view_eval(f, *data, nullptr, 5);
    EXPECT_EQ(f.camera.rail_point, 1);
    EXPECT_EQ(f.camera.rail_timer, 2);
}

TEST(FighterCamera, RailFallsBackToTheNearestWhenAllAreHidden)
{
    auto data = make_pose_fixture();
    // The nearest point, 20 away, is in the middle, so taking the first or the last one would
    // fail.
    data->camera_rails.points = {{0, 5 * kOne, 0}, {40 * kOne, 5 * kOne, 0}, {30 * kOne, 5 * kOne, 0}};
    data->camera_rails.zones[0] = {0, 7}; // the end is clamped to the points there are
    FighterSlot f = make_pose_fighter(*data, 60 * kOne, 0);
    EXPECT_EQ(camera_view_eval(f, *data, nullptr, 5).eye, data->camera_rails.points[1]);
}

// The fixture box around the origin stands between the nearer rail point and the fighter.
TEST(FighterCamera, RailPointsHiddenByPropMeshes)
{
    auto data = make_pose_fixture();
    // The first point is about 20 from the fighter, the second about 25. The first is kept low so
    // that its line to the fighter runs through the box.
    data->camera_rails.points = {{-10 * kOne, kOne / 2, 0}, {10 * kOne, 5 * kOne, 25 * kOne}};
    data->camera_rails.zones[0] = {0, 2};
    const StagePropTables tables = stage_fixture_tables();
    FixtureRandTable rand;
    std::int32_t random = 0;
    StageSetup setup;
    setup.no_craft = 1;
    const std::unique_ptr<StageState> stage = stage_fixture_state(tables, setup, rand.table, random);
    struct Case {
        const char* what;
        bool with_stage;
        std::uint32_t box_flags;
        std::int32_t point;
    };
    const Case cases[] = {
        {"no stage block", false, 0, 0},
        {"the box hides the nearer point", true, 0, 1},
        {"an open door's mesh still counts", true, kPropDoorOpen, 1},
        {"an unhittable prop does not", true, kPropUnhittable, 0},
    };
    for (const Case& c : cases) {
        stage->props[0].flags = c.box_flags;
        // A new fighter for each row: a running rail timer would keep the point chosen in the row
        // before.
        FighterSlot f = make_pose_fighter(*data, 10 * kOne, 0);
        camera_view_eval(f, *data, c.with_stage ? stage.get() : nullptr, 5);
        EXPECT_EQ(f.camera.rail_point, c.point) << c.what;
    }
}

TEST(FighterCamera, ChaseEyeStaysInFrontOfAWall)
{
    const auto data = make_pose_fixture();
    // Facing -x with the wall 4.0 behind: the chase eye would sit 6.15 behind.
    FighterSlot near_wall = make_pose_fighter(*data, 46 * kOne, 0);
    FighterSlot open = make_pose_fighter(*data, 0, 0);
    for (FighterSlot* f : {&near_wall, &open}) {
        // Three quarters of a full turn, which faces -x.
        f->camera.yaw = 0xC0000000u;
        f->camera.pitch = 0;
        for (int i = 0; i < 3; ++i) {
            // Starts the look offset at the pose's own value. The subtraction is unsigned, so it
            // wraps instead of overflowing.
            f->camera.look_offset[i] = static_cast<std::uint32_t>(f->pose.tip_origin[i]) -
                                       static_cast<std::uint32_t>(f->position[i]);
        }
        for (int i = 0; i < 120; ++i) {
            camera_update(*f, *data, nullptr);
        }
    }
    // An eye 6.15 behind would be at 52.15, past the wall. It must end about 1.0 short of the wall
    // and still behind the fighter.
    EXPECT_LT(static_cast<std::int32_t>(near_wall.camera.eye[0]), 49 * kOne + kOne / 10);
    EXPECT_GT(static_cast<std::int32_t>(near_wall.camera.eye[0]), 46 * kOne);
    EXPECT_NEAR(static_cast<std::int32_t>(open.camera.eye[0]), 6.15 * kOne, 0.01 * kOne);
    EXPECT_EQ(static_cast<std::int32_t>(open.camera.target[0]), -8 * kOne);
}

TEST(FighterCamera, ShakeOnlyForItsSeatOrComputerPilots)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    auto stage = std::make_unique<StageState>();
    stage->shake_seat = 1;
    stage->shake_strength = kOne / 2;
    stage->shake_offset_a = kOne;
    stage->shake_offset_b = 0;
    f.camera.yaw = 0;
    f.camera.pitch = 0;
    EXPECT_EQ(camera_shake_offset(f, stage.get()), fixed::Vec3{}) << "seat 0, shake for seat 1";
    EXPECT_EQ(camera_shake_offset(f, nullptr), fixed::Vec3{});
    f.seat = 1;
    // (S2 - 0.4) right + (S3 - 0.4) up, right = (1, 0, 0) and up = (0, 1, 0) at yaw 0.
    EXPECT_EQ(camera_shake_offset(f, stage.get()), (fixed::Vec3{kOne - 26214, -26214, 0}));
    f.camera.mode = 0;
    f.camera.target_mode = 0;
    const CameraAim aim = camera_update(f, *data, stage.get());
    EXPECT_EQ(aim.shake, (fixed::Vec3{kOne - 26214, -26214, 0}));
    // 3277 is 0.05 and 68813 is 1.05, so a strength of 0.5 gives 0.45 and 0.55. The two add up to
    // exactly 1.0, and without a shake shake_b is the whole 1.0.
    EXPECT_EQ(f.camera.shake_a, static_cast<std::uint32_t>(kOne / 2 - 3277));
    EXPECT_EQ(f.camera.shake_b, static_cast<std::uint32_t>(68813 - kOne / 2));
    f.camera.mode = 1;
    f.camera.target_mode = 1;
    EXPECT_EQ(camera_update(f, *data, stage.get()).shake, fixed::Vec3{}) << "only the cockpit shakes";
    EXPECT_EQ(f.camera.shake_b, static_cast<std::uint32_t>(kOne));
}

TEST(ViewProjection, NearPlane)
{
    // An identity view at the origin, so a point's coordinates are its view coordinates. The near
    // plane is at 6554, which is 0.1 rounded: a point on it is valid with depth 0, one unit nearer
    // is refused with depth -1.0.
    ViewRecord v{{kOne, 0, 0, 0, kOne, 0, 0, 0, kOne}, {0, 0, 0}};
    const ScreenPoint at = view_project_point(v, {kOne, -kOne, 6554});
    EXPECT_TRUE(at.valid);
    EXPECT_EQ(at.depth, 0);
    const ScreenPoint in_front = view_project_point(v, {0, 0, 6553});
    EXPECT_FALSE(in_front.valid);
    EXPECT_EQ(in_front.depth, -kOne);
    const ScreenPoint far = view_project_point(v, {kOne, kOne / 2, 2 * kOne});
    EXPECT_EQ(far.x, 52255); // 1.5947 / 2, rounded
    EXPECT_EQ(far.y, 33592); // 2.0503 / 4, rounded
    EXPECT_EQ(far.depth, (2 * kOne - 6554) / 2 + 0);
    // Adding 1.0 to the largest 32-bit value does not fit, and the point has to be refused.
    v.t[2] = 0x7FFFFFFF;
    EXPECT_FALSE(view_project_point(v, {0, 0, kOne}).valid) << "an overflowing depth";
}

} // namespace
