#pragma once

#include <cstdint>

#include "world/weapons/unit_pose.h"

struct WeaponSlot;
struct World;

// The muzzle of the weapon slot as fighter poses it now, without changing the World: false
// when it cannot be posed (no fight data, no such fighter or muzzle, a muzzle inside a wall).
bool unit_pose_update(const World& world, std::int32_t fighter, const WeaponSlot& weapon, UnitPose& out);
