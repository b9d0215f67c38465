#pragma once

#include <cstdint>

// Bits of a fighter's step buttons.
inline constexpr std::uint32_t kRunHeld = 0x1;
inline constexpr std::uint32_t kJumpHeld = 0x2;
inline constexpr std::uint32_t kJumpPressed = 0x4;
inline constexpr std::uint32_t kCamoButton = 0x8;
inline constexpr std::uint32_t kDashPlus = 0x10;
inline constexpr std::uint32_t kDashMinus = 0x20;

// The bit of a fighter's control flags for the standard control scheme.
inline constexpr std::int32_t kStandardControl = 1;
