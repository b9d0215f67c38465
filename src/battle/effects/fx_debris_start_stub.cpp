#include "battle/effects/fx_debris_start.h"

// The shells are not built yet: no casing is ejected.

void debris_start(FxState& fx, const World& world, int fighter, int weapon_slot)
{
    (void)fx;
    (void)world;
    (void)fighter;
    (void)weapon_slot;
}
