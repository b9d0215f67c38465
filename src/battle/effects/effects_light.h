#pragma once

#include <cstdint>

struct FxState;
struct Scenery;

// The effects light the fighters from the opposite of the area's stage light.
void effects_light_from_stage(FxState& effects, const Scenery& scenery, std::int32_t area);
