#include "battle/effects/effects_light.h"

#include <algorithm>

#include "battle/effects/effects_state.h"
#include "battle/scene/scenery.h"

void effects_light_from_stage(EffectsState& effects, const Scenery& scenery, std::int32_t area)
{
    const float(&direction)[3] =
        scenery.light_directions[std::clamp(area, 0, StagePropTables::kSelectors - 1)];
    for (int i = 0; i < 3; ++i)
        effects.light[i] = -direction[i];
}
