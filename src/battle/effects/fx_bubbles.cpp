#include "battle/effects/fx_bubbles.h"

// Not built yet: nothing moves.

void bubbles_capture(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}

void bubbles_update(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}
