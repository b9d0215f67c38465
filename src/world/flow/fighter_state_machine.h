#pragma once

#include "world/world.h"

// One step of a fighter's scripted battle state.
void fighter_update_state(World& world, int slot);
