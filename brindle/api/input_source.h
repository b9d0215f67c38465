#pragma once

#include <cstdint>

// One device a local player reads: kind 0 keyboard, 1 mouse, 2 gamepad; the device id
// is 0 for the keyboard and the mouse, the gamepad's id for a gamepad.
struct InputSource {
    std::int32_t kind = 0;
    std::int32_t device_id = 0;

    friend bool operator==(const InputSource&, const InputSource&) = default;
};

inline constexpr std::int32_t kInputSourceKeyboard = 0;
inline constexpr std::int32_t kInputSourceMouse = 1;
inline constexpr std::int32_t kInputSourceGamepad = 2;
