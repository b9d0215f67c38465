#pragma once

struct FxState;
struct World;

// Ejects one shell from a fighter's weapon slot.
void debris_start(FxState& fx, const World& world, int fighter, int weapon_slot);
