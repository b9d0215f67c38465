#pragma once

#include "world/weapons/fighter_views.h"
#include "world/world.h"

// Copies the points of the held shot and the locked target into the fighter.
void fighter_copy_targets(World& world, int slot);
// Lock-on of one fighter, just before its weapons, through its view in views.
void fighter_lock_tick(World& world, int slot, FighterViews& views);
void fighter_lock_tick(World& world, int slot);
