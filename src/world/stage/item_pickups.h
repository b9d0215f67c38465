#pragma once

#include "world/world.h"

// Crates and items the fighter touched in its move.
void fighter_collect_items(World& world, int slot);
