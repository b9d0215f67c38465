#pragma once

#include "world/world.h"

// Flight of every live shot, then the per-fighter threat lists.
void world_update_shots(World& world);
