#pragma once

struct FxPasses;
struct FxState;
struct World;

// The effects of one step, from the World before and after it: every step gathers the
// step's events and foot contacts, every odd step runs one effects update on them.
void fx_step_update(FxState& effects, const World& previous, const World& world);
// The same through the given passes.
void fx_step_update_with(FxState& effects, const World& previous, const World& world, const FxPasses& passes);
// The overlay seat of the step: the simulation's, unless the test spawner forces one.
void fx_overlay_seat_update(FxState& effects, const World& world);
