#pragma once

#include <cstdint>

struct FxState;
struct World;

// Emitter pools, billboards and decals back to empty for a new fight in area.
void fx_reset(FxState& effects, std::int32_t area, std::int32_t zero);
// The effects of one step, from the World before and after it.
void fx_step_update(FxState& effects, const World& previous, const World& world);
