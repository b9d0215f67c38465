#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "battle/effects/color_key.h"
#include "battle/effects/curve_key.h"
#include "battle/effects/fx_truncate.h"
#include "battle/effects/particle.h"

// Inline: every live particle walks up to eleven curves an update.

// Where a cached walk ended: the value there and whether x ran past the last real key.
struct CurveWalk {
    float value = 0.0f;
    bool past_end = false;
};

namespace particle_curves_detail {

inline constexpr std::size_t kCurveCursorLast = 255;

// Moves the cursor on for x; returns false when it rests on the end key (negative time).
template <typename Key>
inline bool curve_cursor_advance(const std::vector<Key>& curve, std::uint8_t (&cursor)[2], float x)
{
    const std::size_t last = std::min(curve.size() - 1, kCurveCursorLast);
    std::size_t previous = std::min<std::size_t>(cursor[0], last);
    std::size_t current = std::min<std::size_t>(cursor[1], last);
    while (x > curve[current].time && curve[current].time >= 0.0f) {
        previous = current;
        // A curve without its end key holds its last value.
        if (current == last)
            break;
        ++current;
    }
    cursor[0] = std::uint8_t(previous);
    cursor[1] = std::uint8_t(current);
    return curve[current].time >= 0.0f;
}

} // namespace particle_curves_detail

// The walk itself; cursor {previous, current} only moves forward, so x must not decrease.
// Cursors are bytes: the walk stops at key 255 of a longer curve.
inline CurveWalk curve_walk_cached(const std::vector<CurveKey>& curve, std::uint8_t (&cursor)[2], float x)
{
    if (curve.empty())
        return {};
    const bool inside = particle_curves_detail::curve_cursor_advance(curve, cursor, x);
    const CurveKey& p = curve[cursor[0]];
    if (!inside)
        return {p.value, true};
    const CurveKey& k = curve[cursor[1]];
    if (p.time == k.time)
        return {p.value, false};
    return {p.value + (x - p.time) / (k.time - p.time) * (k.value - p.value), false};
}

// The curve's value at x; fallback for an empty curve.
inline float curve_eval_cached(const std::vector<CurveKey>& curve, std::uint8_t (&cursor)[2], float x,
                               float fallback)
{
    if (curve.empty())
        return fallback;
    return curve_walk_cached(curve, cursor, x).value;
}

// A colour-byte curve at x: the keys' low bytes, truncated toward zero, 0 below 0, the low 8
// bits; fallback for an empty curve.
inline std::int32_t color_curve_eval_cached(const std::vector<ColorKey>& curve, std::uint8_t (&cursor)[2],
                                            float x, std::int32_t fallback)
{
    if (curve.empty())
        return fallback;
    const bool inside = particle_curves_detail::curve_cursor_advance(curve, cursor, x);
    const ColorKey& p = curve[cursor[0]];
    const std::int32_t pv = p.value & 0xff;
    std::int32_t level = pv;
    if (inside) {
        const ColorKey& k = curve[cursor[1]];
        if (p.time != k.time) {
            const float kv = float(k.value & 0xff);
            level = fx_truncate(float(pv) + (x - p.time) / (k.time - p.time) * (kv - float(pv)));
        }
    }
    return std::max(level, 0) & 0xff;
}

// The x of a curve lookup: source 0 gives 0, 1 the age, 2 the clock, any other the percent
// of the life lived (100 without a positive life).
inline float particle_curve_input(const Particle& particle, std::int32_t source)
{
    switch (source) {
    case 0:
        return 0.0f;
    case 1:
        return float(particle.age);
    case 2:
        return float(particle.clock);
    default:
        if (particle.life <= 0)
            return 100.0f;
        return 100.0f * float(particle.age) / float(particle.life);
    }
}
