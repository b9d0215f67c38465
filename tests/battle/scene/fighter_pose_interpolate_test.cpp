/*
 * Checks the blend of one fighter's record between a view's previous and current snapshots. The
 * fixture fills slot 1 of both with different values, and the tests adjust fields before they call
 * fighter_pose_interpolate. Continuous values are blended, while states, the warp timer and
 * whatever cannot be matched between the two come from the current record.
 */
#include "battle/scene/fighter_pose_interpolate.h"

#include <gtest/gtest.h>

#include <memory>

#include "battle/scene/fight_view.h"
#include "battle/scene/fighter_draw_record.h"

namespace {

struct FighterBlendFixture : ::testing::Test {
    std::unique_ptr<FightView> view = std::make_unique<FightView>();
    // a and b refer into view, so view has to be declared, and therefore constructed, before them.
    FighterDrawRecord& a = view->previous.fighters[1];
    FighterDrawRecord& b = view->current.fighters[1];
    std::unique_ptr<FighterDrawRecord> out = std::make_unique<FighterDrawRecord>();

    FighterBlendFixture()
    {
        a.present = 1;
        b.present = 1;
        a.position[0] = 1.0f;
        b.position[0] = 3.0f;
        // 3.1 and -3.1 lie on either side of the half turn: the short way between them is 2 pi -
        // 6.2 = 0.0831853, not -6.2.
        a.yaw = 3.1f;
        b.yaw = -3.1f;
        a.torso_turn = 0.2f;
        b.torso_turn = 0.4f;
        a.lean = -1.0f;
        b.lean = 1.0f;
        a.motion = 7;
        b.motion = 7;
        a.motion_time = 10.0f;
        b.motion_time = 11.0f;
        a.warp_centre[1] = 2.0f;
        b.warp_centre[1] = 4.0f;
        a.warp_radius = 5.0f;
        b.warp_radius = 5.0f;
        a.state = 2;
        b.state = 3;
        a.warp_state = 1;
        b.warp_state = 2;
        a.warp_timer = 4.0f;
        b.warp_timer = 5.0f;
        a.warp_strength = 0.5f;
        b.warp_strength = 0.25f;
    }
};

TEST_F(FighterBlendFixture, ValuesBlendAtTheFraction)
{
    const float fractions[] = {0.0f, 0.5f, 1.0f, 0.25f, 0.75f};
    for (const float f : fractions) {
        fighter_pose_interpolate(*out, *view, 1, f);
        EXPECT_FLOAT_EQ(out->position[0], 1.0f + 2.0f * f) << f;
        // The result is not wrapped back: at fraction 1 it is about 3.183 and not -3.1, which is
        // the same direction.
        EXPECT_NEAR(out->yaw, 3.1f + 0.0831853f * f, 2e-6f) << f;
        EXPECT_FLOAT_EQ(out->torso_turn, 0.2f + 0.2f * f) << f;
        EXPECT_FLOAT_EQ(out->lean, -1.0f + 2.0f * f) << f;
        EXPECT_FLOAT_EQ(out->motion_time, 10.0f + f) << f;
        EXPECT_FLOAT_EQ(out->warp_centre[1], 2.0f + 2.0f * f) << f;
        // The current record's own values.
        EXPECT_EQ(out->state, 3);
        EXPECT_EQ(out->warp_state, 2);
        EXPECT_EQ(out->warp_timer, 5.0f);
        EXPECT_EQ(out->warp_strength, 0.25f);
    }
}

TEST_F(FighterBlendFixture, RestartedOrChangedMotionIsNotBlendedBack)
{
    // The time fell from 10 to 2, and a plain blend would show 6, a moment that belongs to neither
    // step.
    b.motion_time = 2.0f; // restarted
    fighter_pose_interpolate(*out, *view, 1, 0.5f);
    EXPECT_EQ(out->motion_time, 2.0f);
    b.motion_time = 12.0f;
    // The time of another motion cannot be mixed in: a blend of 10 and 12 would give 11.
    b.motion = 8;
    fighter_pose_interpolate(*out, *view, 1, 0.5f);
    EXPECT_EQ(out->motion_time, 12.0f);
}

TEST_F(FighterBlendFixture, PresentInOneSnapshotOnlyIsTheCurrentRecord)
{
    a.present = 0;
    fighter_pose_interpolate(*out, *view, 1, 0.5f);
    EXPECT_TRUE(*out == b);
    a.present = 1;
    b.present = 0;
    // b.present is now 0, so the fighter is gone at once and not at the end of the blend.
    fighter_pose_interpolate(*out, *view, 1, 0.5f);
    EXPECT_TRUE(*out == b);
    fighter_pose_interpolate(*out, *view, 6, 0.5f);
    EXPECT_TRUE(*out == FighterDrawRecord{}) << "no such slot";
}

TEST_F(FighterBlendFixture, MatricesBlendOnlyWhenFlaggedInBoth)
{
    a.pose.node_flags[0][5] = 1;
    b.pose.node_flags[0][5] = 1;
    a.pose.nodes[0][5][12] = 2.0f;
    b.pose.nodes[0][5][12] = 4.0f;
    // A blend with the previous 2 would give 4. Without a flag there, the previous matrix does not
    // count and the current 6 is taken whole.
    b.pose.node_flags[2][31] = 1; // only now
    b.pose.nodes[2][31][12] = 6.0f;
    a.pose.nodes[2][31][12] = 2.0f;
    a.pose.mount_flags[4] = 1;
    b.pose.mount_flags[4] = 1;
    a.pose.mounts[4][13] = 1.0f;
    b.pose.mounts[4][13] = 3.0f;
    a.pose.weapon_node_counts[0] = 2;
    b.pose.weapon_node_counts[0] = 2;
    a.pose.weapon_nodes[0][1][14] = 1.0f;
    b.pose.weapon_nodes[0][1][14] = 2.0f;
    a.pose.weapon_nodes[0][2][14] = 1.0f; // past the count
    b.pose.weapon_nodes[0][2][14] = 2.0f;
    // The counts 1 and 2 differ, so even entry 0, which both cover, stays at the current 3.
    a.pose.weapon_node_counts[3] = 1;
    b.pose.weapon_node_counts[3] = 2; // changed: not blended
    a.pose.weapon_nodes[3][0][12] = 1.0f;
    b.pose.weapon_nodes[3][0][12] = 3.0f;
    // Two half-turn-apart quaternions of one rotation: the shorter arc is no turn.
    a.pose.node_flags[1][0] = 1;
    b.pose.node_flags[1][0] = 1;
    mat4_rotation_y(a.pose.nodes[1][0], 0.4f);
    mat4_rotation_y(b.pose.nodes[1][0], 0.4f + 6.2831853f);
    fighter_pose_interpolate(*out, *view, 1, 0.5f);
    EXPECT_EQ(out->pose.nodes[0][5][12], 3.0f);
    EXPECT_EQ(out->pose.nodes[2][31][12], 6.0f);
    EXPECT_EQ(out->pose.mounts[4][13], 2.0f);
    EXPECT_EQ(out->pose.weapon_nodes[0][1][14], 1.5f);
    EXPECT_EQ(out->pose.weapon_nodes[0][2][14], 2.0f);
    EXPECT_EQ(out->pose.weapon_nodes[3][0][12], 3.0f);
    Mat4 turn;
    mat4_rotation_y(turn, 0.4f);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(out->pose.nodes[1][0][std::size_t(i)], turn[std::size_t(i)], 1e-5f) << i;
}

} // namespace
