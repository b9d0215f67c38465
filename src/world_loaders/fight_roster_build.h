#pragma once

#include <cstdint>

#include "world/flow/rumble_entries.h"
#include "world_loaders/fight_roster.h"
#include "world_loaders/fight_setup.h"

struct BattleSlotEntry;
struct RosterTables;
struct ScheduleTables;
struct World;

// A slot entry's build as a record, its 16-bit ids and tunes widened.
FighterBuildRecord slot_entry_build_record(const BattleSlotEntry& entry);

// The build id of an entrant: a computer pilot's opponent loadout (0 for no opponent);
// a seat's chosen build when the World's chosen-build flag is set and one was chosen,
// else the player's own build (the stock build count).
std::int32_t entrant_build_id(const World& world, const BattleSlotEntry& entry, const FightSetup& setup,
                              const RosterTables& roster);
// The same with the chosen-build flag given: the slot set-up takes it before the battle
// state that holds it is reset.
std::int32_t entrant_build_id(bool chosen_build_flag, const BattleSlotEntry& entry, const FightSetup& setup,
                              const RosterTables& roster);

// Every build the current group's fight may need, with its first entrant's build.
FightRoster battle_roster_build(World& world, const FightSetup& setup, const RosterTables& roster,
                                const ScheduleTables& schedule);
