#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "brindle/api/gamepad_state.h"

// One byte per SDL scancode.
inline constexpr std::size_t kKeyboardStateSize = 512;

// The devices as they stood at the last sample; the input queries read only this.
struct InputSnapshot {
    std::array<std::uint8_t, kKeyboardStateSize> keyboard{}; // non-zero while held
    std::int32_t mouse_x = 0;                                // window pixels, cut toward zero
    std::int32_t mouse_y = 0;
    std::int32_t mouse_dx = 0; // since the previous sample
    std::int32_t mouse_dy = 0;
    std::uint32_t mouse_buttons = 0; // SDL button mask: 1 left, 2 middle, 4 right, 8 X1, 16 X2
    // Wheel notches of this update, fractions kept: a total kept for the whole run would
    // pin the wheel axis at full after ten notches.
    float wheel_steps = 0.0f;
    // Notches the events added since the last sample; the sample moves them over.
    float wheel_pending = 0.0f;
    float pointer_window_x = 0.0f; // -1..1 across the window
    float pointer_window_y = 0.0f;
    float pointer_render_x = 0.0f; // -1..1 across the render target
    float pointer_render_y = 0.0f;
    float pointer_render_pixel_x = 0.0f; // pixels inside the render target
    float pointer_render_pixel_y = 0.0f;
    bool pointer_over_render_target = false;
    std::vector<GamepadState> gamepads; // one per open gamepad, in table order
};
