#pragma once

#include "world/world.h"

// One step of the computer pilot of a slot; writes the fighter's controls.
void ai_pilot_tick(World& world, int slot);
// Keeps the fighter's collision flags for the pilot on even steps.
void ai_sample_collision_flags(World& world, int slot);
