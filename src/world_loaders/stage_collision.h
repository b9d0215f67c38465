#pragma once

#include <string>

#include "packs/collision_grid.h"
#include "world/collision/battle_collision_grid.h"

// Converts a decoded collision-grid entry into the fight's fixed-point grid. False,
// with the grid untouched and the reason in error, when the cell arrays are misshapen.
bool load_stage_collision(BattleCollisionGrid& grid, const CollisionGrid& entry, std::string& error);
