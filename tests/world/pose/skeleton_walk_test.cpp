#include "world/pose/skeleton_walk.h"

#include <gtest/gtest.h>

#include <cstring>

#include "world/fighter/fighter_locomotion.h"
#include "world/fixed/fixed_point.h"
#include "world/pose/fighter_pose_step.h"
#include "world/pose/pose_fixture.h"

namespace {

using fixed::kOne;

TEST(SkeletonWalk, FixtureStoresEveryNodeWithASlot)
{
    const auto data = make_pose_fixture();
    const FighterSlot f = make_pose_fighter(*data, 0, 0);
    const FighterPose& p = f.pose;
    // Root, upper, lower and foot of the long leg, upper and end of the short one, tip and
    // arm mount: the chain roots (slot 20) and the attachment point store nothing.
    EXPECT_EQ(p.part_counts[0], 8);
    EXPECT_EQ(p.node_masks[0], 0xFFu);
    EXPECT_EQ(p.attach_count, 1);
    EXPECT_EQ(p.attach_points[14].kind, 4);
    EXPECT_EQ(p.attach_points[15].kind, -1);
    EXPECT_EQ(p.mount_valid[4], 1);
    EXPECT_EQ(p.mount_valid[2], 1);
    EXPECT_EQ(p.mount_valid[0], 0);
    // The root stands 1.0 up, the tip 3.0 above it: exact, the heading being 0.
    EXPECT_EQ(p.tip_origin[0], 0);
    EXPECT_EQ(p.tip_origin[1], 4 * kOne);
    EXPECT_EQ(p.tip_origin[2], 0);
    // The attachment point hangs 1.0 above the tip.
    EXPECT_EQ(p.attach_points[14].position[1], 5 * kOne);
    // Head: attachment 13 on the tip, half a unit up, kept relative to the fighter.
    EXPECT_EQ(p.attach_points[13].kind, 0);
    EXPECT_EQ(f.head_height, 4 * kOne + kOne / 2);
    // The long leg lies straight ahead of its hip at full reach: the foot 4.5 along x.
    EXPECT_EQ(p.node_frames[0][3].origin[0], 4 * kOne + kOne / 2);
    EXPECT_EQ(p.node_frames[0][3].origin[1], kOne);
    // The short chain stores its upper bone and its end, 1.5 along.
    EXPECT_EQ(p.node_frames[0][5].origin[0], -kOne / 2 + 3 * kOne / 2);
    // Back mount A hangs two blocks from the tip frame.
    EXPECT_EQ(p.block_frame_counts[2], 2);
    EXPECT_EQ(p.block_frame_counts[3], 0);
    EXPECT_EQ(p.block_frames[2][0].origin[1], 4 * kOne + kOne / 2);
}

TEST(SkeletonWalk, AFootBelowTheFloorIsProbedOntoIt)
{
    auto data = make_pose_fixture();
    FixedTrack foot;
    foot.flags = FixedTrack::kTranslates;
    for (MotionCurve& c : foot.translate) {
        c.kind = 0;
        c.present = 1;
        c.values = {0};
    }
    foot.translate[1].values = {-2 * kOne};
    foot.translate[2].values = {kOne};
    data->fighter_models[0].clip_maps[0].clips[0].push_back(foot);
    data->skeleton_nodes[4].track = 2;
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    const FixedFrame& foot_frame = f.pose.node_frames[0][3];
    // The target 2.0 under the floor becomes the floor's hit point raised by 0.3: the
    // segment from the hip (0.5, 1, 0) to (0, -2, 1) crosses y 0 a third of the way.
    EXPECT_GE(foot_frame.origin[1], 0x4ccd);
    EXPECT_LE(foot_frame.origin[1], 0x4ccd + 3300);
    EXPECT_NEAR(foot_frame.origin[0], kOne / 3, 64);
    EXPECT_NEAR(foot_frame.origin[2], kOne / 3, 64);

    // In the air nothing is probed and the foot reaches for the point under the floor.
    f.grounded = 0;
    fighter_pose_tick(f, *data, false);
    EXPECT_LT(f.pose.node_frames[0][3].origin[1], -kOne);
}

TEST(SkeletonWalk, CyclicOrStrayChildrenEndTheWalk)
{
    auto data = make_pose_fixture();
    data->skeleton_nodes[9].children = {0, 9, 12345, -7}; // back to the root, itself, garbage
    data->skeleton_nodes[2].children = {2};               // a leg chain that loops on its knee
    const FighterSlot f = make_pose_fighter(*data, 0, 0);
    // The walk stops after as many visits as there are nodes; what it reached is stored.
    // A visit stores at most the three frames of a leg chain.
    EXPECT_LE(f.pose.part_counts[0], 3 * static_cast<std::int32_t>(data->skeleton_nodes.size()));
    EXPECT_EQ(f.pose.node_masks[0] & 1u, 1u);
}

TEST(SkeletonWalk, NoClipForTheMotionStoresNothing)
{
    auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    data->fighter_models[0].clip_maps[0].slot_clips[28] = 5; // no such clip
    std::memset(f.pose.node_frames, 0, sizeof f.pose.node_frames);
    f.pose.attach_count = 3;
    fighter_pose_tick(f, *data, false);
    EXPECT_EQ(f.pose.part_counts[0], 0);
    EXPECT_EQ(f.pose.attach_count, 0);
    EXPECT_EQ(f.pose.node_masks[0], 0xFFu) << "masks are never cleared";
    EXPECT_EQ(f.pose.node_frames[0][0].origin[1], 0);
}

TEST(SkeletonWalk, SampleNodeLocalTakesRestValuesWithoutCurves)
{
    SkeletonNode n;
    n.translate[0] = 5;
    n.rotate[2] = 0x1234;
    std::int32_t t[3];
    std::uint32_t a[3];
    sample_node_local(n, nullptr, 0, t, a);
    EXPECT_EQ(t[0], 5);
    EXPECT_EQ(a[2], 0x1234u);
    FixedTrack track;
    track.flags = FixedTrack::kRotates;
    track.rotate[2].kind = 0;
    track.rotate[2].present = 1;
    track.rotate[2].values = {-kOne}; // -1 radian
    sample_node_local(n, &track, 0, t, a);
    EXPECT_EQ(t[0], 5);
    // round(-683565276) as an angle: minus 2^32 / 2 pi.
    EXPECT_EQ(a[2], static_cast<std::uint32_t>(-683565276));
    EXPECT_EQ(a[0], 0u);
}

TEST(SkeletonWalk, ChangeWeightFadesTheOldPoseOut)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    const struct {
        std::int32_t marker;
        std::int32_t weight;
    } cases[] = {{-1, 0}, {0, 0}, {1, 62173}, {2, 62173}, {3, 58617}, {18, 20724}, {19, 0}, {20, 0}, {21, 0}};
    for (const auto& c : cases) {
        f.motion_marker = c.marker;
        EXPECT_EQ(pose_source_from_fighter(f, *data).change_weight, c.weight) << c.marker;
    }
    f.motion_marker = 19;
    fighter_pose_tick(f, *data, false);
    EXPECT_EQ(f.motion_marker, 20);
    fighter_pose_tick(f, *data, false);
    EXPECT_EQ(f.motion_marker, -1);

    // Marker 0 blends the next walk about 95 percent towards the stored frames.
    FighterSlot g = make_pose_fighter(*data, 0, 0);
    const std::int32_t before = g.pose.tip_origin[0];
    g.position[0] += 2 * kOne;
    g.motion_marker = 0;
    fighter_pose_tick(g, *data, false);
    // The root offset carries the old frames along with the move, so the tip keeps up.
    EXPECT_EQ(g.pose.root_offset[0], 2 * kOne);
    EXPECT_NEAR(g.pose.tip_origin[0], before + 2 * kOne, 2);
}

TEST(FighterPoseTick, WheelTurnFollowsTheMove)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    f.move_state = 0;
    f.previous_position[0] = f.position[0];
    f.previous_position[2] = f.position[2] - kOne / 4;
    f.leg_fx_clock = 0;
    fighter_pose_tick(f, *data, false);
    EXPECT_EQ(f.leg_fx_clock, -54394423);

    f.grounded = 0;
    f.stick_forward = 0x7FFFFFFF;
    f.leg_fx_clock = 0;
    fighter_pose_tick(f, *data, false);
    EXPECT_EQ(static_cast<std::uint32_t>(f.leg_fx_clock), 0xbf77660au)
        << "the turn is limited to 1.5839 radians";
}

TEST(FighterPoseTick, NoModelLeavesThePoseAlone)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    f.loadout_id = 7;
    f.motion_marker = 3;
    const FighterSlot before = f;
    fighter_pose_tick(f, *data, false);
    EXPECT_EQ(std::memcmp(&before, &f, sizeof f), 0);
}

TEST(FighterPoseTick, ChannelClocks)
{
    const auto data = make_pose_fixture();
    FighterSlot f = make_pose_fighter(*data, 0, 0);
    f.leg_class = 0;
    f.move_state = 5;
    f.leg_fx_timers[2] = 43 * kOne;
    pose_channel_clocks_tick(f);
    EXPECT_EQ(f.leg_fx_timers[2], 44 * kOne);
    pose_channel_clocks_tick(f);
    EXPECT_EQ(f.leg_fx_timers[2], 44 * kOne) << "held at 44.0";

    f.move_state = 2;
    f.leg_fx_timers[0] = 43 * kOne;
    pose_channel_clocks_tick(f);
    EXPECT_EQ(f.leg_fx_timers[0], 44 * kOne);
    pose_channel_clocks_tick(f);
    EXPECT_EQ(f.leg_fx_timers[0], 14 * kOne) << "from 44.0 it jumps back by 30.0";

    f.move_state = kMoveStand;
    f.move_events = 0x100;
    f.leg_fx_timers[1] = 0;
    for (int i = 0; i < 40; ++i) {
        pose_channel_clocks_tick(f);
    }
    EXPECT_EQ(f.leg_fx_timers[1], 14 * kOne) << "stops at 14.0 while the events repeat";
    f.move_events = 0;
    for (int i = 0; i < 89; ++i) {
        pose_channel_clocks_tick(f);
    }
    EXPECT_EQ(f.leg_fx_timers[1], 0x3a8000);
    pose_channel_clocks_tick(f);
    EXPECT_EQ(f.leg_fx_timers[1], 0) << "back to 0 once it reaches 59.0";
}

} // namespace
