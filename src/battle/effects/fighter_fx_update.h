#pragma once

struct FxState;
struct World;

// One update of the fighters' own effects.
void fighter_fx_update(FxState& fx, const World& world);
