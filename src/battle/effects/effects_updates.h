#pragma once

struct FxState;
struct World;

// The effects of one step, from the World before and after it.
void fx_step_update(FxState& effects, const World& previous, const World& world);
