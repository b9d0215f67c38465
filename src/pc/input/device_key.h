#pragma once

#include <cstdint>

inline constexpr std::uint8_t kDeviceGamepad = 0;
inline constexpr std::uint8_t kDeviceKeyboard = 1; // the keyboard and mouse together

// One input device that can drive a seat.
struct DeviceKey {
    std::uint8_t kind = kDeviceGamepad;
    std::int32_t id = -1; // the gamepad's joystick id; -1 for the keyboard and mouse

    friend bool operator==(const DeviceKey&, const DeviceKey&) = default;
};

inline constexpr DeviceKey kKeyboardDevice{kDeviceKeyboard, -1};
