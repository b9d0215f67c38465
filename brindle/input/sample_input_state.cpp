#include "brindle/input/sample_input_state.h"

#include <SDL3/SDL_gamepad.h>
#include <SDL3/SDL_keyboard.h>
#include <SDL3/SDL_mouse.h>

#include <algorithm>

#include "brindle/core/brindle_context.h"
#include "brindle/input/framework_pointer_geometry.h"
#include "brindle/input/map_pointer.h"

static_assert(kGamepadAxisCount == SDL_GAMEPAD_AXIS_COUNT);
static_assert(kGamepadButtonCount == SDL_GAMEPAD_BUTTON_COUNT);
static_assert(kKeyboardStateSize == SDL_SCANCODE_COUNT);

namespace {

void sample_keyboard(InputSnapshot& snapshot)
{
    int count = 0;
    const bool* keys = SDL_GetKeyboardState(&count);
    snapshot.keyboard.fill(0);
    if (keys == nullptr)
        return;
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(count, 0)), kKeyboardStateSize);
    for (std::size_t i = 0; i < n; ++i)
        snapshot.keyboard[i] = keys[i] ? 1 : 0;
}

void sample_mouse(InputSnapshot& snapshot)
{
    float x = 0.0f;
    float y = 0.0f;
    snapshot.mouse_buttons = SDL_GetMouseState(&x, &y);
    const auto ix = static_cast<std::int32_t>(x);
    const auto iy = static_cast<std::int32_t>(y);
    snapshot.mouse_dx = ix - snapshot.mouse_x;
    snapshot.mouse_dy = iy - snapshot.mouse_y;
    snapshot.mouse_x = ix;
    snapshot.mouse_y = iy;
}

void sample_gamepads(InputSnapshot& snapshot, const std::map<std::int32_t, GamepadHandle>& open_gamepads)
{
    // Assigned in place: the list keeps its storage from sample to sample.
    snapshot.gamepads.resize(open_gamepads.size());
    std::size_t i = 0;
    for (const auto& [device_id, gamepad] : open_gamepads) {
        GamepadState& state = snapshot.gamepads[i++];
        state.device_id = device_id;
        for (std::size_t a = 0; a < kGamepadAxisCount; ++a)
            state.axes[a] =
                static_cast<float>(SDL_GetGamepadAxis(gamepad.get(), static_cast<SDL_GamepadAxis>(a))) /
                kGamepadAxisDivisor;
        for (std::size_t b = 0; b < kGamepadButtonCount; ++b)
            state.buttons[b] = SDL_GetGamepadButton(gamepad.get(), static_cast<SDL_GamepadButton>(b)) ? 1 : 0;
    }
}

} // namespace

void sample_input_state(BrindleContext& context)
{
    InputSnapshot& snapshot = context.input_devices.snapshot;
    sample_keyboard(snapshot);
    sample_mouse(snapshot);
    sample_gamepads(snapshot, context.input_devices.open_gamepads);
    snapshot.wheel_steps = snapshot.wheel_pending;
    snapshot.wheel_pending = 0.0f;
    if (const auto geometry = framework_pointer_geometry(context))
        map_pointer(snapshot, *geometry);
    else
        clear_pointer(snapshot);
}

void BrindleContext::add_wheel(float steps)
{
    input_devices.snapshot.wheel_pending += steps;
}
