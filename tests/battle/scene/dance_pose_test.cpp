/*
 * Checks how a dance becomes a pose: wrapping time into the dance, summing its root channels,
 * building the root matrix and choosing clips for the fighter's parts. Expected numbers come from
 * generated tables in the included file, which also supply the dance that two of the tests play.
 */
#include "battle/scene/dance_pose.h"

#include <gtest/gtest.h>

#include "battle/scene/dance_motion.h"
#include "model/pose_request.h"
#include "model/scene_fighter.h"

namespace {

#include "dance_pose_expected.inc"

// Channels refer to the values array by number, so channels and values have to come from the same
// generated set.
DanceMotion dance_pose_fixture()
{
    DanceMotion dance;
    dance.ticks = kDancePoseTicks;
    for (const auto& c : kDancePoseChannels)
        dance.channels.push_back(DanceChannel{c[0], c[1], c[2]});
    dance.values.assign(std::begin(kDancePoseValues), std::end(kDancePoseValues));
    return dance;
}

TEST(DancePose, FramePositionWrapsEveryTimeIntoTheDance)
{
    DanceMotion dance;
    dance.ticks = 10;
    // Pairs of time and expected frame. With 10 ticks, -10.5 + 20 gives 9.5 and 25 - 20 gives 5;
    // 10 itself becomes 0, so the end of the dance is never returned.
    const float cases[][2] = {{-0.25f, 9.75f}, {10.0f, 0.0f}, {0.0f, 0.0f},  {3.5f, 3.5f},
                              {-10.5f, 9.5f},  {25.0f, 5.0f}, {-20.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(dance_frame_position(dance, c[0]), c[1]) << c[0];
}

// The sums and the root matrix against numpy's (gen_dance_pose_expected.py).
TEST(DancePose, RootSumsAndMatrixMatchTheNumpyModel)
{
    const DanceMotion dance = dance_pose_fixture();
    Mat4 base;
    std::copy(std::begin(kDancePoseBase), std::end(kDancePoseBase), base.begin());
    SceneFighter fighter;
    // A row holds the time, the wrapped frame, six sums from index 2 and the sixteen matrix
    // elements from index 8.
    for (const auto& row : kDancePoseRows) {
        SCOPED_TRACE(row[0]);
        EXPECT_NEAR(dance_frame_position(dance, row[0]), row[1], 1e-5f);
        float sums[6];
        dance_root_sums(dance, row[0], sums);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(sums[i], row[2 + i], 1e-4f) << i;
        PoseRequest request;
        dance_pose(request, dance, fighter, base, row[0]);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(request.base[std::size_t(i)], row[8 + i], 1e-4f) << i;
        EXPECT_NEAR(request.time, row[1], 1e-5f);
    }
}

// A graph of -1 means the fighter lacks that arm, so its clip stays null although the dance has
// one.
TEST(DancePose, PlaysTheDancesClipsOnTheArmsTheFighterHas)
{
    const DanceMotion dance = dance_pose_fixture();
    SceneFighter fighter;
    fighter.leg_graph = 3;
    fighter.arm_a_graph = 4;
    fighter.arm_b_graph = -1;
    // All 29 slots point at clip 0, the one clip that exists.
    fighter.motions[kMotionLeg].slot_clips.assign(29, 0);
    fighter.motions[kMotionLeg].clips.resize(1);
    Mat4 base;
    mat4_identity(base);
    PoseRequest request;
    dance_pose(request, dance, fighter, base, 2.0f);
    EXPECT_EQ(request.leg_root, 3);
    EXPECT_EQ(request.arm_a_root, 4);
    // The request points at clips inside the dance, so the dance has to outlive it.
    EXPECT_EQ(request.leg_clip, &dance.leg_clip);
    EXPECT_EQ(request.arm_a_clip, &dance.arm_a_clip);
    EXPECT_EQ(request.arm_b_clip, nullptr);
    // The idle request: its body clips stay the fighter's.
    EXPECT_EQ(request.body_clips[0], nullptr);
    EXPECT_EQ(request.state, 11);
}

} // namespace
