#pragma once

#include "world/world.h"

// One step of a fighter's scripted battle state.
void fighter_update_state(World& world, int slot);
// A fighter knocked out a computer opponent.
void fighter_defeated_opponent(World& world, int opponent, int winner);
// A seated fighter went down, with or without an attacker to credit.
void fighter_knocked_out(World& world, int fighter, int attacker, bool has_attacker);
