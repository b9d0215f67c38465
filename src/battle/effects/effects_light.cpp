#include "battle/effects/effects_light.h"

#include "battle/effects/effects_state.h"
#include "battle/scene/scenery.h"

void effects_light_from_stage(EffectsState& effects, const Scenery& scenery, std::int32_t area)
{
    // The light shines along its direction; the effects take the way towards it.
    const float(&direction)[3] =
        scenery.lighting.lighting[static_cast<std::size_t>(area & 7)].light_direction;
    for (int i = 0; i < 3; ++i)
        effects.light[i] = -direction[i];
}
