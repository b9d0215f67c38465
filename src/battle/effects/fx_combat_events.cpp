#include "battle/effects/fx_combat_events.h"

// Not built yet: nothing moves.

void fx_combat_event(FxState& fx, const World& world, const CombatEvent& event)
{
    (void)fx;
    (void)world;
    (void)event;
}
