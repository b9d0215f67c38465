#pragma once

#include <cstdint>

#include "model/vec3f.h"

struct FxState;

// Lights the lamp at the ring's cursor and moves the cursor on, so a seventh lamp in one
// update takes the first one's place.
void fx_lamp_add(FxState& fx, const Vec3f& point, std::uint32_t colour, float radius);
