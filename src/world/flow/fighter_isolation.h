#pragma once

#include "world/world.h"

// Takes a fighter's computer pilot off: no pilot, sticks and buttons zeroed, the
// pilot's saved controls cleared.
void fighter_freeze_pilot(World& world, int slot);
// Takes every other fighter still in the field out of the step's loops while this
// fighter's scene plays, marking which ones it took.
void world_isolate_fighter(World& world, int slot);
// Brings back the fighters this fighter's scene took out.
void world_restore_fighters(World& world, int slot);
