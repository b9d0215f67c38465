#pragma once

#include "battle/effects/emitter_set_start.h"

struct FxState;
struct World;

// One update of the fighters' own effects.
void fighter_fx_update(FxState& fx, const World& world);
// The same with the effect-set starts going through starts.
void fighter_fx_update(FxState& fx, const World& world, const EmitterSetStart& starts);
