#pragma once

#include <cstdint>

#include "world/fighter/fighter_slot.h"
#include "world/fixed/fixed_point.h"

namespace hud {

// The fighter values the HUD's gauges follow, read the same way at the fight start and
// every step.

inline std::int32_t hud_durability(const FighterSlot& fighter)
{
    return fighter.combat.durability;
}

inline std::int32_t hud_points(const FighterSlot& fighter)
{
    return fighter.combat.score;
}

// Weapon slot k's ammunition (16.16) in ammunition units.
inline float hud_weapon_ammo(const FighterSlot& fighter, int k)
{
    return fixed::to_float(fighter.combat.slots[k].ammo);
}

// The 16.16 value the turn drift follows, in its own units: the fighter record's int32
// at byte 5460, the pose's head point.
inline float hud_heading_value(const FighterSlot& fighter)
{
    return fixed::to_float(fighter.pose.tip_origin[1]);
}

} // namespace hud
