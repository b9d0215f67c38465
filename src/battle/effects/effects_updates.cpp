#include "battle/effects/effects_updates.h"

#include "battle/effects/effects_state.h"

// The effects are not drawn yet: nothing is emitted, so only the area is kept.

void fx_reset(EffectsState& effects, std::int32_t area, std::int32_t zero)
{
    (void)zero;
    effects.area = area;
}

void fx_step_update(EffectsState& effects, const World& previous, const World& world)
{
    (void)effects;
    (void)previous;
    (void)world;
}
