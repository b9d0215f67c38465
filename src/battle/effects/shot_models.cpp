#include "battle/effects/shot_models.h"

// Not built yet: nothing moves.

void shot_models_build(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}
