#pragma once

#include <cstdint>

#include "world/world.h"

// Sets up the computer pilot of a slot at the start of a fight.
void ai_pilot_init(World& world, int slot, std::int32_t level, std::int32_t profile);
// One step of the computer pilot of a slot; writes the fighter's controls.
void ai_pilot_tick(World& world, int slot);
// Keeps the fighter's collision flags for the pilot on even steps.
void ai_sample_collision_flags(World& world, int slot);
