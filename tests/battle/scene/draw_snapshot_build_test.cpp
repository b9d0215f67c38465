/*
 * Checks how a snapshot for drawing is made from the fixed-point world and how two snapshots are
 * paired for a frame. WorldBuilder sets up fighter slots, draw_snapshot_build turns positions,
 * angles, pose frames and cameras into floats and picks the main camera, and the tests compare the
 * results. The last test goes one level up: draw_frame_interpolate fills a FightView from the
 * worlds before and after a step, and fight_view_restart makes both its snapshots equal.
 */
#include "battle/scene/draw_snapshot_build.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/scene/draw_frame_interpolate.h"
#include "battle/scene/draw_snapshot.h"
#include "battle/scene/fight_view.h"
#include "world/support/world_builder.h"

namespace {

// One unit with 16 fraction bits: 3 * kSnapOne reads back as 3.0f and kSnapOne / 2 as 0.5f.
constexpr std::int32_t kSnapOne = 65536;

// A seated fighter whose view camera stands at eye and looks at target + offset.
FighterSlot& snapshot_seated(WorldBuilder& b, int slot, std::int32_t seat, std::int32_t x)
{
    FighterSlot& f = b.fighter(slot, seat, {x * kSnapOne, 0, 0});
    f.camera.eye[0] = std::uint32_t(x * kSnapOne);
    f.camera.eye[1] = std::uint32_t(2 * kSnapOne);
    f.camera.target[0] = std::uint32_t(x * kSnapOne);
    // The stored target already contains the offset: 7 - 2 gives the snapshot's target z of 5. Eye
    // and target share x, so the yaw is 0.
    f.camera.target[2] = std::uint32_t(7 * kSnapOne);
    f.camera.look_offset[2] = std::uint32_t(2 * kSnapOne);
    return f;
}

TEST(DrawSnapshotBuild, WithoutBattleDataOnlyTheFreeCamera)
{
    WorldBuilder b;
    b.without_fight();
    b.fighter(0, 0, {kSnapOne, 0, 0});
    auto world = b.build();
    // The last two values are angles where 2^32 is a full turn: 0x40000000 is a quarter,
    // 1.5707964, and -0x10000000 is minus a sixteenth, -0.39269909.
    world->camera = {3 * kSnapOne, kSnapOne / 2, -kSnapOne, 0x40000000, -0x10000000};
    auto snapshot = std::make_unique<DrawSnapshot>();
    // A stale value: the comparison with the defaults below holds only if the build clears it.
    // Slot 0 is also occupied and followed, and the free camera is used all the same.
    snapshot->fighters[0].present = 1;
    draw_snapshot_build(*snapshot, *world, 0);

    DrawSnapshot expected;
    expected.camera.eye[0] = 3.0f;
    expected.camera.eye[1] = 0.5f;
    expected.camera.eye[2] = -1.0f;
    expected.camera.yaw = 1.5707964f;
    expected.camera.pitch = -0.39269909f;
    EXPECT_FLOAT_EQ(snapshot->camera.yaw, expected.camera.yaw);
    EXPECT_FLOAT_EQ(snapshot->camera.pitch, expected.camera.pitch);
    // The angles are compared with a tolerance first and then overwritten, since the comparison of
    // the whole snapshot is exact.
    snapshot->camera.yaw = expected.camera.yaw;
    snapshot->camera.pitch = expected.camera.pitch;
    EXPECT_TRUE(*snapshot == expected) << "nothing but the main camera differs from the defaults";
    EXPECT_EQ(snapshot->camera.has_target, 0);
    EXPECT_EQ(snapshot->camera.fov, 52.0f);
    EXPECT_EQ(snapshot->camera.request.blend, 1.0f);
}

TEST(DrawSnapshotBuild, FighterRecordsFromTheirSlots)
{
    WorldBuilder b;
    FighterSlot& f = snapshot_seated(b, 2, 0, 4);
    f.heading = 0x40000000u;
    f.motion = 5;
    f.motion_time = std::uint32_t(kSnapOne * 3 / 2);
    f.move_state = 4;
    f.torso_yaw = 0x20000000u;
    f.camera.aim_pitch = std::uint32_t(-0x10000000);
    f.lean = kSnapOne / 4;
    // Bit n of a mask stands for node n, so this one converts nodes 3 and 19 and leaves node 4 as
    // the identity with flag 0, although its frame is set.
    f.pose.node_masks[0] = 1u << 3 | 1u << 19;
    f.pose.node_frames[0][3] = {
        {kSnapOne, 0, 0}, {0, kSnapOne, 0}, {0, 0, kSnapOne}, {kSnapOne, 2 * kSnapOne, 0}};
    f.pose.node_frames[0][4].origin[0] = 9 * kSnapOne; // not in the mask
    f.pose.node_frames[1][19].origin[1] = 5 * kSnapOne;
    f.pose.node_masks[1] = 1u << 19;
    f.pose.mount_frames[4].origin[2] = -kSnapOne;
    f.pose.mount_valid[4] = 1;
    // Mounts differ from nodes here: the frame is converted either way, and only the flag tells
    // whether it is valid.
    f.pose.mount_frames[1].origin[2] = kSnapOne * 3; // converted although not flagged
    f.pose.block_frame_counts[2] = 2;
    f.pose.block_frames[2][1].origin[0] = kSnapOne / 2;
    f.pose.block_frames[2][2].origin[0] = kSnapOne; // past the count
    f.camo.camo_state = 2;
    f.camo.camo_timer = 30 * kSnapOne;
    auto world = b.build();
    auto snapshot = std::make_unique<DrawSnapshot>();
    draw_snapshot_build(*snapshot, *world, -1);

    const FighterDrawRecord& r = snapshot->fighters[2];
    EXPECT_EQ(r.present, 1);
    EXPECT_EQ(r.position[0], 4.0f);
    EXPECT_FLOAT_EQ(r.yaw, 1.5707964f);
    EXPECT_EQ(r.motion, 5);
    EXPECT_EQ(r.motion_time, 1.5f);
    EXPECT_EQ(r.state, 4);
    // Both turns change sign: a torso_yaw of an eighth turn gives -0.785, and an aim_pitch of
    // minus a sixteenth gives +0.393. The heading keeps its sign.
    EXPECT_FLOAT_EQ(r.torso_turn, -0.78539819f);
    EXPECT_FLOAT_EQ(r.second_turn, 0.39269909f);
    EXPECT_EQ(r.lean, 0.25f);
    EXPECT_EQ(r.pose.node_flags[0][3], 1);
    EXPECT_EQ(r.pose.nodes[0][3][12], 1.0f);
    EXPECT_EQ(r.pose.nodes[0][3][13], 2.0f);
    EXPECT_EQ(r.pose.nodes[0][3][15], 1.0f);
    EXPECT_EQ(r.pose.node_flags[0][19], 1);
    EXPECT_EQ(r.pose.node_flags[0][4], 0);
    Mat4 identity;
    mat4_identity(identity);
    EXPECT_EQ(r.pose.nodes[0][4], identity);
    EXPECT_EQ(r.pose.node_flags[1][19], 1);
    EXPECT_EQ(r.pose.nodes[1][19][13], 5.0f);
    EXPECT_EQ(r.pose.mount_flags[4], 1);
    EXPECT_EQ(r.pose.mounts[4][14], -1.0f);
    EXPECT_EQ(r.pose.mount_flags[1], 0);
    EXPECT_EQ(r.pose.mounts[1][14], 3.0f);
    EXPECT_EQ(r.pose.weapon_node_counts[2], 2);
    EXPECT_EQ(r.pose.weapon_nodes[2][1][12], 0.5f);
    EXPECT_EQ(r.pose.weapon_nodes[2][2], identity);
    // Warp state 2 at 30 ticks: the sweep stands 5 below its top, 5 above the feet.
    EXPECT_EQ(r.warp_state, 2);
    EXPECT_EQ(r.warp_timer, 30.0f);
    EXPECT_EQ(r.warp_centre[0], 4.0f);
    EXPECT_EQ(r.warp_centre[1], 5.0f);
    EXPECT_EQ(r.warp_radius, 5.0f);
    EXPECT_EQ(r.warp_strength, -1.0f) << "a fighter out of action";

    const FighterDrawRecord& empty = snapshot->fighters[0];
    EXPECT_EQ(empty.present, 0);
    EXPECT_EQ(empty.motion, 0) << "an empty slot's record is still filled from its slot";
    EXPECT_EQ(empty.warp_centre[1], 0.0f) << "warp state 0: at its height";
}

struct SnapshotCameraCase {
    const char* name;
    std::int32_t followed;
    int seat0_slot;  // -1 none
    int other_slot;  // a fighter on seat 1, -1 none
    bool pilot_at_3; // a computer pilot in slot 3
    // Fighters stand at x equal to their slot number, so this value names the slot whose camera
    // was chosen.
    float expected_eye_x;
};

TEST(DrawSnapshotBuild, MainCameraChoice)
{
    // The followed slot counts only if a fighter is in it. Otherwise, as with 6, -1 and the empty
    // slot 5, the choice falls to the fighter on seat 0, here in slot 4, and without one to slot
    // 0.
    const SnapshotCameraCase cases[] = {
        {"followed present", 1, 4, 1, false, 1.0f},
        {"followed 6", 6, 4, 1, false, 4.0f},
        {"followed -1", -1, 4, 1, false, 4.0f},
        {"followed absent", 5, 4, 1, false, 4.0f},
        {"no seat 0: slot 0 although empty", -1, -1, 1, false, 0.0f},
        {"seat 0 fighter in slot 0", 2, 0, -1, false, 0.0f},
    };
    for (const SnapshotCameraCase& c : cases) {
        WorldBuilder b;
        if (c.seat0_slot >= 0)
            snapshot_seated(b, c.seat0_slot, 0, c.seat0_slot);
        if (c.other_slot >= 0)
            snapshot_seated(b, c.other_slot, 1, c.other_slot);
        auto world = b.build();
        // An empty slot 0 keeps its stored view camera.
        if (c.seat0_slot != 0) {
            world->fighters[0].camera.eye[1] = std::uint32_t(kSnapOne);
            world->fighters[0].camera.target[2] = std::uint32_t(kSnapOne);
        }
        auto snapshot = std::make_unique<DrawSnapshot>();
        draw_snapshot_build(*snapshot, *world, c.followed);
        EXPECT_EQ(snapshot->camera.eye[0], c.expected_eye_x) << c.name;
        EXPECT_EQ(snapshot->camera.has_target, 1) << c.name;
        EXPECT_EQ(snapshot->camera.yaw, 0.0f) << c.name;
    }
}

TEST(DrawSnapshotBuild, FighterCameraAndChaseView)
{
    WorldBuilder b;
    snapshot_seated(b, 1, 0, 4);
    FighterSlot& pilot = b.fighter(3, kComputerSeat, {10 * kSnapOne, kSnapOne, -2 * kSnapOne});
    pilot.heading = 0x40000000u; // facing +x
    auto world = b.build();
    auto snapshot = std::make_unique<DrawSnapshot>();
    draw_snapshot_build(*snapshot, *world, -1);
    const CameraPose& own = snapshot->camera;
    EXPECT_EQ(own.eye[0], 4.0f);
    EXPECT_EQ(own.eye[1], 2.0f);
    EXPECT_EQ(own.target[0], 4.0f);
    EXPECT_EQ(own.target[2], 5.0f) << "the view target minus its offset";
    // views goes by seat, not by slot: the fighter in slot 1 sits on seat 0.
    EXPECT_TRUE(snapshot->views[0] == own);
    EXPECT_TRUE(snapshot->views[1] == CameraPose{}) << "no fighter on seat 1";

    // For the computer pilot the view is derived from its position (10, 1, -2) and its heading
    // along +x. The eye is 10 behind and 5 up, at (0, 6, -2), and the target is 6 ahead and 1.5
    // up, at (16, 2.5, -2).
    draw_snapshot_build(*snapshot, *world, 3);
    const CameraPose& chase = snapshot->camera;
    EXPECT_NEAR(chase.eye[0], 0.0f, 1e-5f);
    EXPECT_EQ(chase.eye[1], 6.0f);
    EXPECT_NEAR(chase.eye[2], -2.0f, 1e-5f);
    EXPECT_NEAR(chase.target[0], 16.0f, 1e-5f);
    EXPECT_EQ(chase.target[1], 2.5f);
    EXPECT_NEAR(chase.target[2], -2.0f, 1e-5f);
    EXPECT_EQ(chase.has_target, 1);
}

// An active fighter's strength: the default 0.25 for a computer pilot, the camouflage's
// strength percentage / 100 for a seated one; unset (-1) for a fighter out of action.
TEST(DrawSnapshotBuild, WarpStrengthOfTheFighters)
{
    struct Case {
        std::int32_t seat;
        std::uint8_t alive;
        std::int32_t percent;
        float expected;
    };
    // 150 percent gives 1.5, so there is no clamp at 1. The computer pilot's 40 is ignored, and a
    // fighter that is not alive gives -1 on either kind of seat.
    const Case cases[] = {
        {kComputerSeat, 1, 40, 0.25f},
        {0, 1, 40, 0.4f},
        {2, 1, 25, 0.25f},
        {1, 1, 150, 1.5f},
        {0, 0, 40, -1.0f},
        {kComputerSeat, 0, 40, -1.0f},
    };
    for (const Case& c : cases) {
        WorldBuilder b;
        FighterSlot& f = b.fighter(0, c.seat, {0, 0, 0});
        f.combat.alive = c.alive;
        f.camo.camo_lock_hit = c.percent;
        auto world = b.build();
        auto snapshot = std::make_unique<DrawSnapshot>();
        draw_snapshot_build(*snapshot, *world, -1);
        EXPECT_FLOAT_EQ(snapshot->fighters[0].warp_strength, c.expected)
            << "seat " << c.seat << " alive " << int(c.alive) << " percent " << c.percent;
        EXPECT_EQ(snapshot->fighters[1].warp_strength, -1.0f) << "absent";
    }
}

TEST(DrawFrameInterpolate, WarpPointsRebasedOntoThePreviousStep)
{
    WorldBuilder b;
    snapshot_seated(b, 0, 0, 1).camo.camo_state = 3;
    auto before = b.build();
    auto after = std::make_unique<World>(*before);
    after->fighters[0].position[0] = 3 * kSnapOne;
    after->fighters[0].camo.camo_state = 1; // height offset 0 at timer 0
    auto view = std::make_unique<FightView>();
    view->follow_slot = 0;
    // The fighter moves from x 1 to 3, but both warp centres must be at 1, so a blend between the
    // two snapshots leaves the point's x alone.
    draw_frame_interpolate(*view, *before, *after);
    EXPECT_EQ(view->previous.fighters[0].position[0], 1.0f);
    EXPECT_EQ(view->current.fighters[0].position[0], 3.0f);
    EXPECT_EQ(view->previous.fighters[0].warp_centre[0], 1.0f);
    EXPECT_EQ(view->current.fighters[0].warp_centre[0], 1.0f) << "the previous step's point";
    EXPECT_EQ(view->current.fighters[0].warp_centre[1], 10.0f);

    // A restart fills both snapshots from one world, so there is no earlier step to rebase onto
    // and the centre is back at the fighter's own x, 3.
    fight_view_restart(*view, *after);
    EXPECT_EQ(view->follow_slot, -1);
    EXPECT_TRUE(view->previous == view->current);
    EXPECT_EQ(view->current.fighters[0].warp_centre[0], 3.0f);
}

} // namespace
