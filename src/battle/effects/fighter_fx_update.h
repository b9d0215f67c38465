#pragma once

#include "battle/effects/fx_emitter_starts.h"

struct FxState;
struct World;

// One update of the fighters' own effects.
void fighter_fx_update(FxState& fx, const World& world);
// The same with the effect-set starts going through starts.
void fighter_fx_update(FxState& fx, const World& world, const FxEmitterStarts& starts);
