#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "world_loaders/fight_setup.h"

struct RosterTables;
struct StagePropTables;
struct World;

// Loads the model of a fighter slot's build: (slot, build id, error) -> success.
using FighterLoader = std::function<bool(int, std::int32_t, std::string&)>;

inline constexpr const char* kDevDurabilityVariable = "GRAVELSTORM_DEV_DURABILITY";

// Fighter 0's durability under the developer switch text: the base-10 number, at least 1
// and at most the largest 32-bit value.
std::int32_t dev_durability_value(const char* text);

// Fills the World's six fighter slots from the current entry's rumble group and starts
// its stage block. The loader (may be empty) runs for slots 1 and up; slot 0's model is
// the stage load's. False with the loader's reason in error; earlier slots stay set up.
bool story_fighter_slots_setup(World& world, const FightSetup& setup, const RosterTables& roster,
                               const StagePropTables& stage_record, const FighterLoader& loader,
                               std::string& error);
