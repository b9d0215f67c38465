/*
 * Copies the forward and point of the frame muzzle_aim fills into out, which keeps its old
 * contents whenever false is returned.
 */
#include "world/weapons/unit_pose_update.h"

#include "world/weapons/muzzle_aim.h"
#include "world/world.h"

bool unit_pose_update(const World& world, std::int32_t fighter, const WeaponSlot& weapon, UnitPose& out)
{
    if (fighter < 0 || fighter >= World::kFighters || world.battle_data == nullptr) {
        return false;
    }
    MuzzleFrame frame{};
    if (!muzzle_aim(world.battle_data.get(), world.fighters[fighter], weapon, frame)) {
        return false;
    }
    out.direction = frame.forward;
    out.position = frame.point;
    return true;
}
