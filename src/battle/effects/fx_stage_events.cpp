#include "battle/effects/fx_stage_events.h"

// Not built yet: nothing moves.

void fx_stage_event(FxState& fx, const World& world, const StageEvent& event)
{
    (void)fx;
    (void)world;
    (void)event;
}

void fx_stage_event_late(FxState& fx, const StageEvent& event)
{
    (void)fx;
    (void)event;
}

void craft_and_props_update(FxState& fx, const World& world)
{
    (void)fx;
    (void)world;
}
