#include "battle/fx_reset.h"

#include "battle/effects_state.h"

// The effects hold no emitters, billboards or decals yet: only the area is kept.
void fx_reset(EffectsState& effects, std::int32_t area, std::int32_t flags)
{
    (void)flags;
    effects.area = area;
}
