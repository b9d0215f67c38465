#pragma once

#include <cstdint>

#include "model/vec3f.h"

struct FxState;

// The trail operations ignore an index outside 0..49.

// Takes the first free trail with every point at position; its index, -1 when all 50 run.
// hold is kept within 0..33: a push moves points 0 to 32 - hold to the new head.
std::int32_t fx_trail_start(FxState& fx, const Vec3f& position, std::int32_t hold, std::int32_t owner);
// Shifts the points back by one and puts position at the head in the default style.
void fx_trail_push(FxState& fx, std::int32_t trail, const Vec3f& position);
// The same push with the ribbon's style, colour and four parameters.
void fx_trail_push_styled(FxState& fx, std::int32_t trail, const Vec3f& position, std::int32_t colour,
                          std::int32_t style, std::int32_t style_value, const float params[4]);
// The trail stops following and starts to fade.
void fx_trail_finish(FxState& fx, std::int32_t trail);

// Ages the finished trails, freeing each 30 updates after its end.
void fx_trails_age(FxState& fx);
