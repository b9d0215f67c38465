#include "battle/effects/fighter_fx_update.h"

// Not built yet: nothing moves.

void fighter_fx_update(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}
