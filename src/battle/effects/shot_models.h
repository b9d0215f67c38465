#pragma once

struct FxState;
struct World;

// The shot models of this step, from the simulation's shot records.
void shot_models_build(FxState& fx, const World& world);
