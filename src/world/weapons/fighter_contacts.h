#pragma once

#include "world/world.h"

// Contacts between fighters, before the battle state runs.
void world_fighter_contacts(World& world);
// The sight pass: fills every HudState after the shots have moved.
void world_update_sight(World& world);
