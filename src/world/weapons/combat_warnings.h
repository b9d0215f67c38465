#pragma once

#include <cstdint>

struct BattleSlotEntry;
struct FighterSlot;
struct World;

// Durability crossing a half or a quarter this step; called before durability drops by b.
void durability_warnings(World& world, FighterSlot& fighter, std::int32_t b);
// The warning bits of a knock-out of fighter by one of its attackers.
void knockout_credit(World& world, FighterSlot& fighter, FighterSlot& attacker);
// The warning bits of a weapon break; back is set when a back mount was chosen.
void break_warning(FighterSlot& fighter, bool back);
// Keeps ammo_level up to date and raises the half-ammunition warning.
void ammo_level_update(FighterSlot& fighter);
// The fighter's current battle slot entry, null outside the four rumble groups.
const BattleSlotEntry* combat_slot_entry(const World& world, int slot);
