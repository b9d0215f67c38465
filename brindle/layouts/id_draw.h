#pragma once

#include <cstdint>
#include <functional>
#include <random>

// One uniform draw in lo..hi. The id pickers take one so that a test can drive them
// (with a draw that always collides, say); the callers' entries draw from a per-thread
// generator of their own.
using IdDraw = std::function<std::int32_t(std::int32_t lo, std::int32_t hi)>;

inline std::int32_t draw_from(std::mt19937& generator, std::int32_t lo, std::int32_t hi)
{
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(generator);
}
