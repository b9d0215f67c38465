#include "battle/effects/fx_decals.h"

// Not built yet: nothing moves.

void decal_spawn(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}
