#pragma once

#include <cstdint>

#include "world/world.h"

// One step of one weapon slot of a fighter.
void fighter_weapon_tick(World& world, int slot, int weapon);
// Takes a completed multi-lock of a back mount for a guided shot; -1 when none.
std::int32_t take_lock(FighterSlot& fighter, int slot_index);
// Asks the weapon part for its firing motion.
void weapon_motion_fire(World& world, FighterSlot& fighter, WeaponSlot& weapon);
