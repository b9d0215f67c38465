#pragma once

#include <cstdint>

#include "battle/scene/model/vec3f.h"

struct FxState;

// Ages the finished trails, freeing each 30 updates after its end.
void fx_trails_age(FxState& fx);

// The first free trail, every point at position; -1 when all are in use.
std::int32_t fx_trail_start(FxState& fx, const Vec3f& position, std::int32_t hold, std::int32_t owner);
// A new head point, in the plain style. Indexes outside the pool are ignored by all three.
void fx_trail_push(FxState& fx, std::int32_t trail, const Vec3f& position);
void fx_trail_push_styled(FxState& fx, std::int32_t trail, const Vec3f& position, std::int32_t colour,
                          std::int32_t style, std::int32_t style_value, const float (&params)[4]);
// Ends the trail; it fades out and is freed by the ageing.
void fx_trail_finish(FxState& fx, std::int32_t trail);
