#include "battle/effects/fx_follow.h"

// Not built yet: nothing moves.

void fx_follow_update(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}
