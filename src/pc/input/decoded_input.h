#pragma once

#include <cstdint>

// A bind's input code as the seat reading compares it with recorded presses.
struct DecodedInput {
    std::uint8_t kind = 0;    // 0 keyboard, 1 mouse, 2 gamepad
    std::int32_t device = -1; // -1 for any device of the kind
    std::int32_t code = 0;    // scancode, mouse button number 1..5 or gamepad button
};
