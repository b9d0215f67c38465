/*
 * Checks that a muzzle's position and direction can be computed for a weapon slot passed in by the
 * caller, with the world left as it was, and that unusable input returns false.
 */
#include "world/weapons/unit_pose_update.h"

#include <gtest/gtest.h>

#include "world/support/weapons_fixture.h"

namespace weapons_test {
namespace {

using UnitPoseUpdate = WeaponWorld;

TEST_F(UnitPoseUpdate, PosesTheChosenMuzzleWithoutTouchingTheWorld)
{
    FighterSlot& f = add_fighter(2, 3 * kOne, 0, 5 * kOne);
    WeaponSlot& w = mount(2, 1, BattleWeaponRow{});
    data->fighter_models[2].muzzles[1] = {MuzzleEntry{0, 0, 0, 0}, MuzzleEntry{0, kOne, 2 * kOne, 0}};
    f.pose.block_frames[1][0].origin[0] = 4 * kOne;

    UnitPose pose;
    // Choosing the muzzle on a copy leaves the mounted slot at index 0. The resulting x of 4 comes
    // from the block frame's origin, not from the fighter's x of 3.
    WeaponSlot copy = w;
    copy.muzzle_index = 1;
    ASSERT_TRUE(unit_pose_update(*world, 2, copy, pose));
    EXPECT_EQ(pose.position, (fixed::Vec3{4 * kOne, 2 * kOne, 7 * kOne}));
    EXPECT_EQ(pose.direction, (fixed::Vec3{0, 0, kOne}));
    EXPECT_EQ(w.muzzle_index, 0); // the World's own slot is not advanced
    EXPECT_EQ(world->combat.event_count, 0);
}

TEST_F(UnitPoseUpdate, RefusesWhatCannotBePosed)
{
    add_fighter(0, 0, 0, 0);
    WeaponSlot& w = mount(0, 0, BattleWeaponRow{});
    UnitPose pose;
    WeaponSlot bad = w;
    bad.muzzle_index = 7; // the model has one muzzle
    EXPECT_FALSE(unit_pose_update(*world, 0, bad, pose));
    EXPECT_FALSE(unit_pose_update(*world, -1, w, pose));
    EXPECT_FALSE(unit_pose_update(*world, 6, w, pose));
    // This goes last because dropping the battle data affects each later call.
    world->battle_data.reset();
    EXPECT_FALSE(unit_pose_update(*world, 0, w, pose));
}

} // namespace
} // namespace weapons_test
