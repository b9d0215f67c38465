#pragma once

#include <cstdint>

inline constexpr std::uint8_t kDeviceEventKey = 0;
inline constexpr std::uint8_t kDeviceEventMouse = 1;
inline constexpr std::uint8_t kDeviceEventPad = 2;

// One press recorded between two readings, so that a press shorter than an update counts.
struct DeviceEvent {
    std::uint8_t kind = kDeviceEventKey; // 0 keyboard, 1 mouse, 2 gamepad
    std::int32_t device = -1;            // the pad's joystick id; -1 for keys and mouse buttons
    std::int32_t code = 0;               // scancode, mouse button 1..5 or gamepad button
};
