#pragma once

#include "world/world.h"

// Damage taken this step, knock-outs and breaks.
void fighter_damage_step(World& world, int slot);
