#pragma once

#include "world/world.h"

// Empty weapons refill while the battle phase asks for it.
void fighter_refill_weapons(World& world, int slot);
// Whether the fighter walked into an exit zone.
void fighter_zone_check(World& world, int slot);
