// The device-level input queries. They read only the snapshot; a device ImGui wants
// reads as idle, and everything does while the layout editor is on.

#include <algorithm>
#include <cmath>

#include <SDL3/SDL_keyboard.h>

#include "brindle/api/input_code_resolve.h"
#include "brindle/core/brindle_context.h"

namespace {

// Highest valid indexes, not counts, and signed like the resolved codes, so a code can be tested
// before it is cast to an index.
constexpr std::int32_t kLastKeyboardCode = static_cast<std::int32_t>(kKeyboardStateSize) - 1;
constexpr std::int32_t kLastGamepadButton = static_cast<std::int32_t>(kGamepadButtonCount) - 1;
constexpr std::int32_t kLastGamepadAxis = static_cast<std::int32_t>(kGamepadAxisCount) - 1;
constexpr std::int32_t kQueriesMouseWheelCode = 0;
constexpr std::int32_t kPointerX = 0;
constexpr std::int32_t kPointerY = 1;

// While the debug UI holds the mouse or the keyboard, the queries read nothing from it.
bool debug_ui_has_mouse(const BrindleContext& context)
{
    return context.hooks.debug_ui_wants_mouse != nullptr && context.hooks.debug_ui_wants_mouse();
}

bool debug_ui_has_keyboard(const BrindleContext& context)
{
    return context.hooks.debug_ui_wants_keyboard != nullptr && context.hooks.debug_ui_wants_keyboard();
}
// Ten notches in one update push the wheel axis to full.
constexpr float kWheelAxisPerStep = 0.1f;

// A key that types a printable character on the current layout.
bool key_types_text(std::int32_t scancode)
{
    // Asked without modifiers, so a held Shift does not change the answer. The range is printable
    // ASCII: on a US layout the A key gives 'a', 97, and counts; Escape, 27, and Delete, 127, do
    // not, nor do arrows and function keys, whose SDL keycodes lie far above it.
    const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode), SDL_KMOD_NONE, false);
    return key >= 32 && key <= 126;
}

// Which pads a button query looks at, from the code's device and the source's.
struct PadFilter {
    // Needed because kAnyInputDevice in device means every pad, so "no pad" cannot be told by
    // device alone.
    bool none = false;
    std::int32_t device = kAnyInputDevice; // any: every pad

    bool takes(std::int32_t id) const { return !none && (device == kAnyInputDevice || device == id); }
};

// Combines two device choices, where kAnyInputDevice on one side leaves the choice to the other.
// Code any with source 5 takes pad 5; code 3 with source any or 3 takes pad 3; code 3 with source
// 5 takes none.
PadFilter button_pad_filter(std::int32_t code_device, std::int32_t source_device)
{
    if (code_device == kAnyInputDevice)
        return {false, source_device};
    if (source_device == kAnyInputDevice || source_device == code_device)
        return {false, code_device};
    return {true, kAnyInputDevice};
}

// The axis value of largest magnitude over the pads with that id (any: all), sign kept;
// the earliest pad keeps a tie.
float strongest_axis(const InputSnapshot& snapshot, std::int32_t device, std::int32_t axis)
{
    float best = 0.0f;
    for (const GamepadState& pad : snapshot.gamepads) {
        if (device != kAnyInputDevice && pad.device_id != device)
            continue;
        const float value = pad.axes[static_cast<std::size_t>(axis)];
        // Magnitudes are compared but the signed value is stored: -0.9 beats 0.5 and is returned
        // as -0.9.
        if (std::fabs(value) > std::fabs(best))
            best = value;
    }
    return best;
}

// Chooses one pad by stick length rather than the largest x and y apart, so both values come from
// the same stick. Of (0.6, 0.0) and (0.5, 0.5) the second wins with a length of about 0.71. The
// result stays (0, 0) when no pad matches.
std::pair<float, float> strongest_stick(const InputSnapshot& snapshot, std::int32_t device,
                                        std::int32_t x_axis, std::int32_t y_axis)
{
    std::pair<float, float> best{0.0f, 0.0f};
    float best_length = 0.0f;
    for (const GamepadState& pad : snapshot.gamepads) {
        if (device != kAnyInputDevice && pad.device_id != device)
            continue;
        const float x = pad.axes[static_cast<std::size_t>(x_axis)];
        const float y = pad.axes[static_cast<std::size_t>(y_axis)];
        const float length = std::sqrt(x * x + y * y);
        if (length > best_length) {
            best = {x, y};
            best_length = length;
        }
    }
    return best;
}

} // namespace

// The kind must agree with what the code resolves to, or the answer is false. The device narrows
// only gamepads; the mouse and keyboard branches ignore it.
bool BrindleContext::input_down(std::int32_t code, std::int32_t kind, std::int32_t device) const
{
    const auto input = resolve_button_input(static_cast<InputCode>(code));
    if (!input || layout_editor.editor_enabled)
        return false;
    switch (input->kind) {
    case kInputKindMouse:
        // The code is a bit mask here, not an index: 4, the right button, against a state of 5
        // (left and right held) leaves 4, so it is down.
        return kind == kInputSourceMouse && !debug_ui_has_mouse(*this) &&
               (static_cast<std::uint32_t>(input->code) & input_devices.snapshot.mouse_buttons) != 0;
    case kInputKindKeyboard:
        // The upper bound must stay ahead of the array read. While typing is on, keys that type
        // text read as up, but others such as Escape still get through.
        return kind == kInputSourceKeyboard && !debug_ui_has_keyboard(*this) &&
               input->code <= kLastKeyboardCode &&
               input_devices.snapshot.keyboard[static_cast<std::size_t>(input->code)] != 0 &&
               !(input_devices.typing && key_types_text(input->code));
    case kInputKindGamepad: {
        if (kind != kInputSourceGamepad || input->code > kLastGamepadButton)
            return false;
        const PadFilter filter = button_pad_filter(input->device, device);
        for (const GamepadState& pad : input_devices.snapshot.gamepads) {
            if (filter.takes(pad.device_id) && pad.buttons[static_cast<std::size_t>(input->code)] != 0)
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool BrindleContext::input_down_any(std::int32_t code) const
{
    const auto input = resolve_button_input(static_cast<InputCode>(code));
    if (!input)
        return false;
    // input_down compares this kind with the kInputSource values, so each kInputKind constant must
    // equal its source counterpart. The editor, debug UI and typing rules are applied there.
    return input_down(code, input->kind, kAnyInputDevice);
}

float BrindleContext::axis_value(std::int32_t code) const
{
    const auto input = resolve_axis_1d_input(static_cast<InputCode>(code));
    if (!input || layout_editor.editor_enabled)
        return 0.0f;
    if (input->kind == kInputKindMouse) {
        if (input->code != kQueriesMouseWheelCode || debug_ui_has_mouse(*this))
            return 0.0f;
        // 3 steps give 0.3; 15 steps give 1.5, which is cut to 1.
        return std::clamp(input_devices.snapshot.wheel_steps * kWheelAxisPerStep, -1.0f, 1.0f);
    }
    if (input->kind == kInputKindGamepad && input->code <= kLastGamepadAxis)
        return strongest_axis(input_devices.snapshot, input->device, input->code);
    return 0.0f;
}

float BrindleContext::input_axis(std::int32_t code, std::int32_t kind, std::int32_t device) const
{
    const auto value = static_cast<InputCode>(code);
    // A code tied to one device reads 0 for another. The comparison is exact, so asking with
    // kAnyInputDevice does not match a tied code.
    if (input_code_is_encoded(value) && input_code_device(value) != kAnyInputDevice &&
        input_code_device(value) != device)
        return 0.0f;
    const auto input = resolve_axis_1d_input(value);
    if (!input)
        return 0.0f;
    // axis_value makes the editor and debug UI checks for the mouse, which have not been made up
    // to here.
    if (input->kind == kInputKindMouse)
        return kind == kInputSourceMouse ? axis_value(code) : 0.0f;
    if (input->kind == kInputKindGamepad) {
        if (kind != kInputSourceGamepad || layout_editor.editor_enabled || input->code > kLastGamepadAxis)
            return 0.0f;
        // Uses the caller's device, not input->device: a tied code has already been matched
        // against it, and an untied one leaves the choice to the caller.
        return strongest_axis(input_devices.snapshot, device, input->code);
    }
    return 0.0f;
}

std::pair<float, float> BrindleContext::input_stick(std::int32_t code) const
{
    const auto input = resolve_stick_input(static_cast<InputCode>(code));
    if (!input || layout_editor.editor_enabled)
        return {0.0f, 0.0f};
    const std::int32_t x_axis = input_code_stick_x(static_cast<InputCode>(input->code));
    const std::int32_t y_axis = input_code_stick_y(static_cast<InputCode>(input->code));
    if (input->kind == kInputKindMouse) {
        if (x_axis != kPointerX || y_axis != kPointerY || debug_ui_has_mouse(*this))
            return {0.0f, 0.0f};
        // A position in the window, passed on without scaling or clamping, so callers must not
        // treat it like a stick deflection.
        return {input_devices.snapshot.pointer_window_x, input_devices.snapshot.pointer_window_y};
    }
    if (input->kind == kInputKindGamepad) {
        // Both axes must pass, since strongest_stick indexes with them unchecked.
        if (x_axis > kLastGamepadAxis || y_axis > kLastGamepadAxis)
            return {0.0f, 0.0f};
        return strongest_stick(input_devices.snapshot, input->device, x_axis, y_axis);
    }
    return {0.0f, 0.0f};
}
