#pragma once

#include <cstdint>

#include "pc/pads/pad_state.h"

inline constexpr std::uint16_t kPadOkBits = 0x10 | 0x100; // Start or A
inline constexpr std::uint16_t kPadResetCombo = 0xC0C0;

// OK newly pressed: Start or A.
inline bool pad_pressed_ok(const PadState& pad)
{
    return (pad.pressed & kPadOkBits) != 0;
}

// Both triggers and both shoulder buttons held together.
inline bool pad_held_reset_combo(const PadState& pad)
{
    return (pad.held & kPadResetCombo) == kPadResetCombo;
}
