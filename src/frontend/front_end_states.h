#pragma once

#include <cstdint>

// The front-end states that the PC screens name.
inline constexpr std::int32_t kTitleState = 21;
inline constexpr std::int32_t kOptionMenuState = 26;
inline constexpr std::int32_t kPcConfigState = 160;
