#pragma once

#include "world/world.h"

// Writes the fight's result for a fighter of the player's side.
void world_record_result(World& world, int slot);
