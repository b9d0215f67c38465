#pragma once

#include <cstdint>

#include "world/flow/seat_pad.h"

// One seat's pad as the game reads it: the simulation's seat pad record itself, which
// the step input carries byte for byte.
using PadState = SeatPad;

inline constexpr std::uint16_t kPadUp = 0x1;
inline constexpr std::uint16_t kPadDown = 0x2;
inline constexpr std::uint16_t kPadLeft = 0x4;
inline constexpr std::uint16_t kPadRight = 0x8;
inline constexpr std::uint16_t kPadStart = 0x10;
inline constexpr std::uint16_t kPadBack = 0x20;
inline constexpr std::uint16_t kPadLt = 0x40;
inline constexpr std::uint16_t kPadRt = 0x80;
inline constexpr std::uint16_t kPadA = 0x100;
inline constexpr std::uint16_t kPadB = 0x200;
inline constexpr std::uint16_t kPadX = 0x400;
inline constexpr std::uint16_t kPadY = 0x800;

// Start newly pressed in this update.
inline bool pad_pressed_start(const PadState& pad)
{
    return (pad.pressed & kPadStart) != 0;
}
