#include "battle/effects/fx_trails.h"

// Not built yet: nothing moves.

void fx_trails_age(FxState& fx)
{
    (void)fx;
}
