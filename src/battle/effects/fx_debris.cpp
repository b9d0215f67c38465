#include "battle/effects/fx_debris.h"

// Not built yet: nothing moves.

void debris_update(FxState& fx)
{
    (void)fx;
}
