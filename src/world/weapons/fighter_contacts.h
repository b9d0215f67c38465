#pragma once

#include "world/weapons/fighter_views.h"
#include "world/world.h"

// Contacts between fighters, before the battle state runs.
void world_fighter_contacts(World& world);
// The sight pass: fills every HudState after the shots have moved, keeping each fighter's view
// in views for the lock-on after it.
void world_update_sight(World& world, FighterViews& views);
void world_update_sight(World& world);
