#pragma once

#include "battle/effects/emitter_set_start.h"

struct FxState;
struct World;
struct StageEvent;

// The effects of a stage event of types 2 to 6.
void fx_stage_event(FxState& fx, const World& world, const StageEvent& event);
void fx_stage_event(FxState& fx, const World& world, const StageEvent& event, const EmitterSetStart& start);

// The effects of a stage event of types 7 and 8, after fx_stage_event.
void fx_stage_event_late(FxState& fx, const StageEvent& event);
void fx_stage_event_late(FxState& fx, const StageEvent& event, const EmitterSetStart& start);

// One update of the stage craft and the props.
void craft_and_props_update(FxState& fx, const World& world);
