#pragma once

#include <cstdint>

// Bits of a computer pilot's mode flags.
inline constexpr std::uint32_t kCrateRun = 0x4;
inline constexpr std::uint32_t kSpecialModes = 0x1e;
