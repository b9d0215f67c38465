#pragma once

#include "world/world.h"

// One step of one weapon slot of a fighter.
void fighter_weapon_tick(World& world, int slot, int weapon);
