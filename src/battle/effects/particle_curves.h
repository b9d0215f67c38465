#pragma once

#include <cstdint>
#include <vector>

#include "battle/effects/color_key.h"
#include "battle/effects/curve_key.h"

struct Particle;

// Where a cached walk ended: the value there and whether x ran past the last real key.
struct CurveWalk {
    float value = 0.0f;
    bool past_end = false;
};

// The walk itself; cursor {previous, current} only moves forward, so x must not decrease.
// Cursors are bytes: the walk stops at key 255 of a longer curve.
CurveWalk curve_walk_cached(const std::vector<CurveKey>& curve, std::uint8_t (&cursor)[2], float x);
// The curve's value at x; fallback for an empty curve.
float curve_eval_cached(const std::vector<CurveKey>& curve, std::uint8_t (&cursor)[2], float x,
                        float fallback);
// A colour-byte curve at x: the keys' low bytes, truncated toward zero, 0 below 0, the low 8
// bits; fallback for an empty curve.
std::int32_t color_curve_eval_cached(const std::vector<ColorKey>& curve, std::uint8_t (&cursor)[2], float x,
                                     std::int32_t fallback);
// The x of a curve lookup: source 0 gives 0, 1 the age, 2 the clock, any other the percent
// of the life lived (100 without a positive life).
float particle_curve_input(const Particle& particle, std::int32_t source);
