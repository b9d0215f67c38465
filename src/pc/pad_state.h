#pragma once

#include <cstdint>

#include "world/flow/seat_pad.h"

// One seat's pad as the game reads it: the simulation's seat pad record itself, which
// the step input carries byte for byte.
using PadState = SeatPad;

inline constexpr std::uint16_t pad_up = 0x1;
inline constexpr std::uint16_t pad_down = 0x2;
inline constexpr std::uint16_t pad_left = 0x4;
inline constexpr std::uint16_t pad_right = 0x8;
inline constexpr std::uint16_t pad_start = 0x10;
inline constexpr std::uint16_t pad_back = 0x20;
inline constexpr std::uint16_t pad_lt = 0x40;
inline constexpr std::uint16_t pad_rt = 0x80;
inline constexpr std::uint16_t pad_a = 0x100;
inline constexpr std::uint16_t pad_b = 0x200;
inline constexpr std::uint16_t pad_x = 0x400;
inline constexpr std::uint16_t pad_y = 0x800;

// Start newly pressed in this update.
inline bool pad_pressed_start(const PadState& pad)
{
    return (pad.pressed & pad_start) != 0;
}
