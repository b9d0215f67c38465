#include "battle/camera/battle_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/scene/draw_frame_interpolate.h"
#include "battle/scene/fight_view.h"
#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world/world.h"
#include "world_loaders/stage_camera_tables.h"

namespace {

using fixed::kOne;

// A scene camera whose eight curves are constants: roll, fov, eye, target.
SceneCameraEntry constant_scene(const float (&values)[8], std::int32_t duration)
{
    SceneCameraEntry scene;
    scene.present = 1;
    scene.duration = duration;
    for (int i = 0; i < 8; ++i) {
        scene.curves[std::size_t(i)].present = 1;
        scene.curves[std::size_t(i)].kind = 0;
        scene.curves[std::size_t(i)].values = {values[i]};
    }
    return scene;
}

struct CameraFixture : ::testing::Test {
    std::unique_ptr<World> world = std::make_unique<World>();
    StageCameraTables tables;
    CameraRig rig;
    FightView view;

    void SetUp() override
    {
        world->battle_data = std::make_shared<BattleData>();
        tables.loaded = true;
        camera_rig_reset(rig, 0);
        FighterSlot& f = world->fighters[0];
        f.in_use = 1;
        f.seat = 0;
    }
    void rails(std::vector<RailPoint> points)
    {
        tables.rails[0] = std::move(points);
        for (CameraZone& zone : tables.zones[0])
            zone = {0, std::int32_t(tables.rails[0].size())};
    }
};

double expected_widening(int setting)
{
    const double k = 0.017453292;
    return 2.0 * std::atan(std::tan(setting * 0.5 * k) * 9.0 / 16.0) / k - 52.0;
}

TEST(BattleCameraFov, NeutralSettingAndZeroDeltaAreExact)
{
    EXPECT_EQ(hud_fov_scale(0.0f), 1.0f);
    EXPECT_EQ(fov_vertical_from_setting(82), 52.0f);
    CameraPose pose;
    camera_fov_blend(pose, 0, 82);
    EXPECT_EQ(pose.fov, 52.0f);
    EXPECT_EQ(pose.fov_delta, 0.0f);
    EXPECT_NEAR(hud_fov_scale(10.0f), std::tan(26.0 * 0.017453292) / std::tan(31.0 * 0.017453292), 1e-5);
}

TEST(BattleCameraFov, ModesTakeTheirShareOfTheWidening)
{
    static const SceneCameraEntry scene;
    struct Case {
        std::int32_t mode;
        bool scene_named;
        float blend;
        double share;
    };
    const Case cases[] = {
        {0, false, 1.0f, 1.0},    {1100, false, 1.0f, 1.0}, {1129, false, 1.0f, 1.0}, {150, true, 0.25f, 0.0},
        {102, true, 0.25f, 0.75}, {102, false, 0.25f, 0.0}, {400, false, 1.0f, 0.0},  {-1, false, 1.0f, 0.0},
    };
    const double widening = expected_widening(100);
    for (const Case& c : cases) {
        CameraPose pose;
        pose.request.scene = c.scene_named ? &scene : nullptr;
        pose.request.blend = c.blend;
        camera_fov_blend(pose, c.mode, 100);
        EXPECT_NEAR(pose.fov_delta, widening * c.share, 1e-4) << c.mode;
        EXPECT_NEAR(pose.fov, 52.0 + widening * c.share, 1e-4) << c.mode;
    }
}

TEST(BattleCameraSample, RelativeSceneIsTurnedAndMoved)
{
    SceneCameraEntry scene = constant_scene({0.5f, 40.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f, 3.0f}, 100);
    scene.relative = 1;
    CameraSampleRequest request;
    request.scene = &scene;
    request.angle = float(M_PI / 2);
    request.offset[0] = 10.0f;
    request.offset[1] = 1.0f;
    CameraPose pose;
    camera_rail_sample(pose, request);
    EXPECT_EQ(pose.has_target, 1);
    EXPECT_EQ(pose.fov, 40.0f);
    EXPECT_EQ(pose.roll, 0.5f);
    // x' = x c + z s + ox, z' = z c - x s + oz with a quarter turn.
    EXPECT_NEAR(pose.eye[0], 10.0f, 1e-5);
    EXPECT_NEAR(pose.eye[1], 3.0f, 1e-5);
    EXPECT_NEAR(pose.eye[2], -1.0f, 1e-5);
    EXPECT_NEAR(pose.target[0], 13.0f, 1e-5);
    EXPECT_NEAR(pose.target[2], 0.0f, 1e-5);
    EXPECT_EQ(pose.request, request);

    CameraPose none;
    camera_rail_sample(none, CameraSampleRequest{});
    EXPECT_EQ(none, camera_pose_cleared(0));
}

TEST_F(CameraFixture, EasingSceneBlendsIntoTheBaseCamera)
{
    tables.scenes[3] = constant_scene({0, 30.0f, 10.0f, 0, 0, 0, 0, 10.0f}, 60);
    BattleSlotState& s = world->battle_state.slots[0];
    s.battle_state = 3;
    s.state_timer = 10 * kOne;
    CameraPose base;
    base.eye[0] = 2.0f;
    base.target[2] = 4.0f;
    CameraPose out;
    EXPECT_EQ(scene_camera_for_slot(tables, *world, 0, base, out), 103);
    EXPECT_FLOAT_EQ(out.request.blend, 0.5f);
    EXPECT_FLOAT_EQ(out.eye[0], 6.0f);
    EXPECT_FLOAT_EQ(out.target[2], 7.0f);
    EXPECT_FLOAT_EQ(out.request.time, 50.0f);

    // Computer pilots, absent scenes and numbers out of range have no scene camera.
    s.state_timer = 30 * kOne;
    EXPECT_EQ(scene_camera_for_slot(tables, *world, 0, base, out), 103);
    EXPECT_FLOAT_EQ(out.request.blend, 1.0f);
    s.battle_state = 4;
    EXPECT_EQ(scene_camera_for_slot(tables, *world, 0, base, out), 0);
    s.battle_state = 47;
    EXPECT_EQ(scene_camera_for_slot(tables, *world, 0, base, out), 0);
    s.battle_state = 3;
    world->fighters[0].seat = -1;
    EXPECT_EQ(scene_camera_for_slot(tables, *world, 0, base, out), 0);
}

TEST_F(CameraFixture, FollowSceneLooksAtTheFollowedFighter)
{
    FighterSlot& other = world->fighters[2];
    other.in_use = 1;
    other.seat = -1;
    other.position[0] = 4 * kOne;
    other.leg_radius = kOne;
    other.camera.yaw = 0x40000000u; // a quarter turn
    other.camera.pitch = std::uint32_t(-0x08000000);
    BattleSlotState& s = world->battle_state.slots[0];
    s.battle_state = 7;
    s.partner = 2;
    s.sub_phase = 0;
    CameraPose out;
    EXPECT_EQ(scene_camera_for_slot(tables, *world, 0, CameraPose{}, out), 0);
    s.sub_phase = 1;
    EXPECT_EQ(scene_camera_for_slot(tables, *world, 0, CameraPose{}, out), 202);
    EXPECT_FLOAT_EQ(out.target[0], 4.0f);
    EXPECT_FLOAT_EQ(out.target[1], 1.0f);
    EXPECT_NEAR(out.eye[0], 12.0f, 1e-5);
    EXPECT_NEAR(out.eye[1], 2.0 * M_PI / 16.0 + 1.65, 1e-5);
    EXPECT_NEAR(out.eye[2], 0.0f, 1e-5);
    s.partner = 6;
    EXPECT_EQ(scene_camera_for_slot(tables, *world, 0, CameraPose{}, out), 0);
}

TEST_F(CameraFixture, RailEyeStopsAtTheMaximumDistance)
{
    rails({{30.0f, 0.0f, 0.0f}});
    CameraPose pose;
    rail_camera(pose, rig, tables, *world, 0, 10.0f);
    EXPECT_EQ(pose.has_target, 1);
    EXPECT_NEAR(pose.eye[0], 10.0f, 1e-5);
    EXPECT_EQ(pose.eye[1], 0.0f);
    rail_camera(pose, rig, tables, *world, 0, 50.0f);
    EXPECT_EQ(pose.eye[0], 30.0f);

    rails({});
    world->fighters[0].position[1] = 3 * kOne;
    rail_camera(pose, rig, tables, *world, 0, 10.0f);
    EXPECT_EQ(pose.eye[1], 3.0f);
    EXPECT_EQ(pose.target[1], 3.0f);
}

// A wall across x = 5 between the fighter at the origin and the nearest rail point.
void wall_at_five(StageProp& prop)
{
    const std::int32_t x = 5 * kOne;
    const std::int32_t e = 10 * kOne;
    const std::int32_t quads[2][3][3] = {{{x, -e, -e}, {x, e, -e}, {x, e, e}},
                                         {{x, -e, -e}, {x, e, e}, {x, -e, e}}};
    for (int t = 0; t < 2; ++t) {
        for (int v = 0; v < 3; ++v) {
            for (int c = 0; c < 3; ++c)
                prop.triangles[t][v][c] = quads[t][v][c];
        }
        prop.triangles[t][3][0] = kOne;
    }
}

TEST_F(CameraFixture, BlockedNearestRailPointGivesWayAndTheChoiceHolds)
{
    rails({{8.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -9.0f}, {0.0f, 0.0f, 12.0f}});
    world->stage.prop_count = 1;
    wall_at_five(world->stage.props[0]);
    CameraPose pose;
    rail_camera(pose, rig, tables, *world, 0, 100.0f);
    EXPECT_EQ(rig.rail_point[0], 1);
    EXPECT_EQ(rig.rail_timer[0], 1);

    world->stage.prop_count = 0; // the view clears, the choice stays for 60 ticks
    for (int tick = 1; tick < 60; ++tick) {
        rail_camera(pose, rig, tables, *world, 0, 100.0f);
        EXPECT_EQ(rig.rail_point[0], 1) << tick;
    }
    EXPECT_EQ(rig.rail_timer[0], 0);
    rail_camera(pose, rig, tables, *world, 0, 100.0f);
    EXPECT_EQ(rig.rail_point[0], 0);
}

TEST_F(CameraFixture, ReplayRailTypeOnPointThreeIsMode1129)
{
    rails({{40.0f, 0, 0}, {30.0f, 0, 0}, {20.0f, 0, 0}, {1.0f, 0, 0}});
    // A replay runs in the phase its fight was recorded in: the rig's replay camera alone
    // marks it.
    world->battle_phase = 0;
    rig.replay_camera = 5;
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.rail_point[0], 3);
    EXPECT_EQ(rig.main.mode, 1129);
    EXPECT_EQ(rig.track_set[0], 1);
    EXPECT_EQ(rig.track_pos[0][0], kOne);
    EXPECT_EQ(view.current.camera.eye[0], 1.0f);
    EXPECT_FALSE(camera_rig_mode_is_1100(rig));
}

TEST_F(CameraFixture, CutsWriteOnePoseAndContinuousShotsInterpolate)
{
    tables.scenes[3] = constant_scene({0, 30.0f, 10.0f, 0, 0, 0, 0, 10.0f}, 600);
    BattleSlotState& s = world->battle_state.slots[0];
    s.battle_state = 3;
    s.state_timer = 500 * kOne;
    view.previous.camera.eye[0] = -5.0f;
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 103);
    EXPECT_EQ(view.previous.camera, view.current.camera); // a cut
    EXPECT_EQ(rig.seats[0].mode, 103);
    EXPECT_EQ(view.previous.views[0], view.current.views[0]);
    EXPECT_EQ(rig.seats[1].mode, 0);

    const CameraPose first = view.current.camera;
    s.state_timer = 499 * kOne;
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(view.previous.camera, first); // the same shot goes on
    EXPECT_FLOAT_EQ(view.current.camera.request.time, 101.0f);

    // Back to the simulation's camera from a scene camera 1..4: the scene pose stays as
    // the previous frame so that the drawing fades between them.
    s.battle_state = 0;
    const CameraPose scene_pose = view.current.camera;
    view.current.camera = CameraPose{};
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 0);
    EXPECT_EQ(view.previous.camera, scene_pose);
    EXPECT_EQ(view.current.camera, CameraPose{});
}

TEST_F(CameraFixture, ShowFightWithoutFocusHasTheEstablishingShot)
{
    world->battle_phase = 1;
    world->battle_state.focus_slot = -1;
    camera_rig_reset(rig, 5);
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 1000);
    EXPECT_EQ(view.current.camera.eye[0], 50.0f);
    EXPECT_EQ(view.current.camera.target[2], 90.0f);
    EXPECT_EQ(rig.seats[0].mode, -1); // seat cameras are not touched

    world->battle_state.focus_slot = 0;
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 400); // no rail points on this area: the target itself
}

TEST_F(CameraFixture, NothingMovesWithoutTablesOrFightData)
{
    tables.scenes[3] = constant_scene({0, 30.0f, 10.0f, 0, 0, 0, 0, 10.0f}, 600);
    world->battle_state.slots[0].battle_state = 3;
    tables.loaded = false;
    const FightView before = view;
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(view.current, before.current);
    tables.loaded = true;
    world->battle_data.reset();
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(view.current, before.current);
    EXPECT_EQ(rig.main.mode, -1);
}

TEST_F(CameraFixture, ZoneRangesPickTheCandidates)
{
    rails({{1.0f, 0, 0}, {6.0f, 0, 0}, {9.0f, 0, 0}, {3.0f, 0, 0}});
    struct Case {
        CameraZone zone;
        std::int32_t point;
    };
    const Case cases[] = {
        {{0, 4}, 0}, // the nearest of all
        {{1, 3}, 1}, // the nearest of points 1 and 2
        {{1, 9}, 3}, // the range ends at the list's end
        {{2, 2}, 0}, // no candidate: point 0
        {{3, 1}, 0},
    };
    for (const Case& c : cases) {
        camera_rig_reset(rig, 0);
        tables.zones[0][0] = c.zone;
        CameraPose pose;
        rail_camera(pose, rig, tables, *world, 0, 100.0f);
        EXPECT_EQ(rig.rail_point[0], c.point) << c.zone.first << " " << c.zone.end;
    }
}

// Computer pilots with a special entry take the main picture before the player's scenes.
TEST_F(CameraFixture, PilotCamerasByKind)
{
    tables.scenes[5] = constant_scene({0, 30.0f, 1.0f, 2.0f, 3.0f, 0, 0, 0}, 60);
    struct Case {
        const char* name;
        std::int32_t kind;
        std::int32_t active;
        std::int32_t seat;
        std::uint8_t hold;
        std::int32_t ticket_kind;
        std::uint8_t intro_done;
        std::int32_t mode;
    };
    const Case cases[] = {
        {"kind 5", 5, 1, -1, 0, 2, 0, 301},
        {"kind 5 a second time", 5, 2, -1, 0, 2, 0, 0},
        {"kind 5 once its block is set", 5, 1, -1, 0, 2, 1, 0},
        {"rail kind", 21, 3, -1, 0, 2, 0, 400 + 64},
        {"rail kind on hold", 21, 3, -1, 1, 2, 0, 0},
        {"rail kind without a special entry", 21, 3, -1, 0, 0, 0, 0},
        {"rail kind of a seat's fighter", 21, 3, 2, 0, 2, 0, 0},
        {"inactive", 21, 0, -1, 0, 2, 0, 0},
        {"other kind", 12, 1, -1, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera_rig_reset(rig, 0);
        FighterSlot& pilot = world->fighters[1];
        pilot.in_use = 1;
        pilot.seat = c.seat;
        BattleSlotState& s = world->battle_state.slots[1];
        s.battle_state = c.kind;
        s.sub_phase = c.active;
        s.no_pilot = c.hold;
        world->battle_state.special_intro_done = c.intro_done;
        BattleSlotEntry& entry = world->rumble[0].roster[1];
        entry.ticket.kind = c.ticket_kind;
        entry.queue = 1;
        place_battle_cameras(rig, tables, view, *world);
        EXPECT_EQ(rig.main.mode, c.mode);
        if (c.mode == 301) {
            EXPECT_FLOAT_EQ(view.current.camera.eye[2], 3.0f);
        }
    }
}

TEST_F(CameraFixture, ShowFightFocusSetKeepsTheLastShot)
{
    world->battle_phase = 1;
    world->battle_state.focus_slot = -1;
    world->battle_state.focus_shown = 1;
    rig.main.mode = 1000;
    rig.main.pose.eye[0] = 7.0f;
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 1000);
    EXPECT_EQ(view.previous.camera, rig.main.pose);
    EXPECT_EQ(view.current.camera, rig.main.pose);

    // From the simulation's camera the snapshots stay and the rig takes the current one.
    rig.main.mode = 0;
    view.current.camera.eye[0] = 2.0f;
    view.previous.camera.eye[0] = 1.0f;
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 0);
    EXPECT_EQ(view.previous.camera.eye[0], 1.0f);
    EXPECT_EQ(rig.main.pose, view.current.camera);
}

TEST_F(CameraFixture, TheFollowedSlotLeadsTheMainPicture)
{
    tables.scenes[3] = constant_scene({0, 30.0f, 10.0f, 0, 0, 0, 0, 10.0f}, 600);
    FighterSlot& other = world->fighters[2];
    other.in_use = 1;
    other.seat = 1;
    world->battle_state.slots[2].battle_state = 3;
    world->battle_state.slots[2].state_timer = 300 * kOne;
    view.follow_slot = 2;
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 103);
    EXPECT_EQ(rig.seats[1].mode, 103); // seat 1's own view shows it too
    EXPECT_EQ(rig.seats[0].mode, 0);

    view.follow_slot = 4; // absent: seat 0's fighter leads
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 0);
}

// Without a scene, rail or replay camera the main picture and seat 0's view keep the
// fighter's own camera that the snapshots were built with.
TEST_F(CameraFixture, SimulationShotIsTheFightersOwnCamera)
{
    FighterSlot& f = world->fighters[0];
    f.camera.eye[1] = std::uint32_t(3 * kOne);
    f.camera.target[2] = std::uint32_t(8 * kOne);
    draw_frame_interpolate(view, *world, *world);
    place_battle_cameras(rig, tables, view, *world);
    EXPECT_EQ(rig.main.mode, 0);
    EXPECT_EQ(view.current.camera.eye[1], 3.0f);
    EXPECT_EQ(view.current.camera.target[2], 8.0f);
    EXPECT_EQ(view.current.camera.has_target, 1);
    EXPECT_EQ(rig.main.pose, view.current.camera);
    EXPECT_EQ(view.current.views[0], view.current.camera);
    EXPECT_EQ(rig.seats[0].pose, view.current.camera);
}

} // namespace
