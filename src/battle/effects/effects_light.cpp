#include "battle/effects/effects_light.h"

#include "battle/effects/fx_state.h"
#include "battle/scene/scenery.h"

void effects_light_from_stage(FxState& effects, const Scenery& scenery, std::int32_t area)
{
    // The light shines along its direction; the effects take the way towards it.
    const float(&direction)[3] =
        scenery.lighting.lighting[static_cast<std::size_t>(area & 7)].light_direction;
    effects.sun_direction = Vec3f{-direction[0], -direction[1], -direction[2]};
}
