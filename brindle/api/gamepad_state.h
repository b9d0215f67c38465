#pragma once

#include <array>
#include <cstdint>

// SDL's gamepad axes (left x, left y, right x, right y, left trigger, right trigger) and
// buttons.
inline constexpr std::size_t kGamepadAxisCount = 6;
inline constexpr std::size_t kGamepadButtonCount = 26;
// SDL's axis range maps to about -1..1 (sticks) and 0..1 (triggers).
inline constexpr float kGamepadAxisDivisor = 32767.0f;

// One open gamepad as sampled for an update.
struct GamepadState {
    std::int32_t device_id = 0;
    std::array<float, kGamepadAxisCount> axes{};
    std::array<std::uint8_t, kGamepadButtonCount> buttons{}; // 1 while held
};
