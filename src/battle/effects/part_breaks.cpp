#include "battle/effects/part_breaks.h"

// Not built yet: nothing moves.

void break_fx_update(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}
