#pragma once

#include "world/world.h"

// The blink of a fighter's lock warning.
void lock_warning_tick(World& world, int slot);
