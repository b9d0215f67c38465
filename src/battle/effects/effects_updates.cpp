#include "battle/effects/effects_updates.h"

#include "battle/effects/fx_state.h"

// The effects are not drawn yet: nothing is emitted, so only the stage selector is kept.

void fx_reset(FxState& effects, std::int32_t area, std::int32_t zero)
{
    (void)zero;
    effects.stage_selector = area;
}

void fx_step_update(FxState& effects, const World& previous, const World& world)
{
    (void)effects;
    (void)previous;
    (void)world;
}
