#pragma once

#include <cstdint>

struct BattleRoster;
struct BattleSchedule;
struct World;

// Entry groups of the tournament fights, as the game start sets them up.

// Chooses a loadout row for the current entry of each of the three entry groups and applies
// it to the group's fighter slots; a group without a row gets -1.
void equip_slot_loadouts(World& world, const BattleSchedule& schedule, const BattleRoster& roster,
                         std::int32_t index);
// With GRAVELSTORM_DEV_ENTRY set, forces that tournament entry row into the World.
void dev_force_entry(World& world, const BattleRoster& roster);
