#include "battle/effects/effects_updates.h"

#include "battle/effects/fx_state.h"

// The effects are not drawn yet: a step changes nothing.

void fx_step_update(FxState& effects, const World& previous, const World& world)
{
    (void)effects;
    (void)previous;
    (void)world;
}
