#pragma once

#include <cstdint>

struct EffectsState;

// Readies the effects for a new fight on area: emitters, billboards and decals emptied.
void fx_reset(EffectsState& effects, std::int32_t area, std::int32_t flags);
