#pragma once

#include <cstdint>

// Values of the world's battle phase that the steps test.
inline constexpr std::int32_t kPhaseEnding = 3;
inline constexpr std::int32_t kPhaseOver = 6;
