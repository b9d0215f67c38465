#pragma once

#include <cstdint>

#include "world/fighter/fighter_build_record.h"
#include "world/fighter/fighter_slot.h"

struct BattleData;
struct BattleSlotEntry;
struct World;

// Where a fighter is set down: a position and a heading.
struct StartPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::uint32_t heading = 0;
};

// Rebuilds fighter `slot` from its entrant and build at its start point, and writes
// the opening values of its battle state.
void world_reset_fighter(World& world, std::int32_t slot);

// The start place of a fighter; the start-point index, or -1 when the place does not
// come from the start-point list. May draw one random number.
std::int32_t fighter_start_point(World& world, std::int32_t slot, StartPlace& place);

// Clears a slot and sets it up from a build: defaults, controls, mobility, placement
// and weapons.
void fighter_slot_init(FighterSlot& fighter, const BattleData& data, std::int32_t slot, std::int32_t seat,
                       const FighterBuildRecord& build, std::int32_t loadout_id, const StartPlace& place);

// fighter_slot_init from a row of the builds table (row 0 when out of range).
void fighter_reset_from_table(FighterSlot& fighter, const BattleData& data, std::int32_t slot,
                              std::int32_t seat, std::int32_t build_index, const StartPlace& place);

// A build record from an entrant's parts, each value widened with its sign.
void fighter_build_record_init(FighterBuildRecord& build, const BattleSlotEntry& entry);

// Stores a fighter's build (and its opponent's loadout id) in its battle state.
void world_store_fighter_build(World& world, std::int32_t slot);

// At the end of a story fight, keeps fighter 0's camera mode for the next fight.
void world_keep_camera_view(World& world);
