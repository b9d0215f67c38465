#pragma once

#include <cstdint>

#include "world/fighter/fighter_build_record.h"
#include "world/fighter/fighter_slot.h"
#include "world/weapons/fighter_combat.h"

struct BattleData;
struct BattleWeaponRow;
struct World;

// Prepares a fighter's combat record for a fight from its build and the part tables.
// The fighter's seat, leg class, loadout id, position, leg radius and heading must be set.
void unit_reset(FighterSlot& fighter, const BattleData& data, const FighterBuildRecord& build);

// The weapon slot of owner id fighter x 5 + slot (id not negative).
WeaponSlot& fighter_part_slot(World& world, std::int32_t owner_id);
const WeaponSlot& fighter_part_slot(const World& world, std::int32_t owner_id);

// The row-derived fields of a slot at a tune.
void weapon_slot_from_row(WeaponSlot& slot, const BattleWeaponRow& row, std::int32_t tune);

// Recomputes reach and reach_near of a mounted slot.
void weapon_slot_reach(WeaponSlot& slot);

enum class LockBox { kA, kB };
// Half width and half height of a lock box in 16.16 of the half screen.
FighterCombat::HalfBox lock_box_size(std::int32_t kind, std::int32_t range, LockBox box);
