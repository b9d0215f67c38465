#include "battle/effects/lamp_glows.h"

// Not built yet: nothing moves.

void lamp_glows_update(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}
