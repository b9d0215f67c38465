#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"
#include "world/world.h"

// What one hit does to the victim: the damage dealt, 0 when none.
std::int32_t apply_hit_damage(World& world, FighterSlot& victim, const WeaponSlot& weapon,
                              const FighterSlot& attacker, std::int32_t damage, bool back_test,
                              const fixed::Vec3& direction);
// Books a hit against the victim's tally and the attacker's score.
void score_hit(World& world, FighterSlot& attacker, FighterSlot& victim, std::int32_t owner,
               std::int32_t damage, std::uint8_t break_pending_before);
// Damage taken this step, knock-outs and breaks.
void fighter_damage_step(World& world, int slot);
