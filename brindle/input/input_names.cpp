/*
 * Turns a bind kind and a legacy input number into display text. Numbers are split by range: some
 * names are computed from the number, the rest come from tables indexed by the distance from the
 * range's first number. gamepad_input_name picks an axis table by kind and passes other kinds to
 * button_input_name, which leaves numbers below 106 to keyboard_input_name. A number past its
 * range gets a general name instead of a table lookup.
 */
#include "brindle/input/input_names.h"

#include <array>

namespace {

// The ranges follow on without gaps. kNamedKeys must keep 106 - 58 = 48 entries, because
// keyboard_input_name checks these constants and not the array's size.
constexpr std::uint32_t kLastLetter = 25;
constexpr std::uint32_t kLastDigit = 35;
constexpr std::uint32_t kFirstFunctionKey = 36;
constexpr std::uint32_t kLastFunctionKey = 47;
constexpr std::uint32_t kFirstKeypadDigit = 48;
constexpr std::uint32_t kLastKeypadDigit = 57;
constexpr std::uint32_t kFirstNamedKey = 58;
constexpr std::uint32_t kFirstMouseButton = 106;

// Numbers 58 to 105.
constexpr std::array<const char*, 48> kNamedKeys = {
    "Keypad .",
    "Keypad /",
    "Keypad *",
    "Keypad -",
    "Keypad +",
    "Keypad Enter",
    "Keypad =",
    "Keyboard Up",
    "Keyboard Down",
    "Keyboard Left",
    "Keyboard Right",
    "Keyboard Left Shift",
    "Keyboard Right Shift",
    "Keyboard Left Ctrl",
    "Keyboard Right Ctrl",
    "Keyboard Left Alt",
    "Keyboard Right Alt",
    "Keyboard Left Meta",
    "Keyboard Right Meta",
    "Keyboard Escape",
    "Keyboard Tab",
    "Keyboard Caps Lock",
    "Keyboard Space",
    "Keyboard Backspace",
    "Keyboard Enter",
    "Keyboard Insert",
    "Keyboard Delete",
    "Keyboard Home",
    "Keyboard End",
    "Keyboard Page Up",
    "Keyboard Page Down",
    "Keyboard Print Screen",
    "Keyboard Scroll Lock",
    "Keyboard Pause",
    "Keyboard -",
    "Keyboard =",
    "Keyboard [",
    "Keyboard ]",
    "Keyboard \\\\",
    "Keyboard ;",
    "Keyboard '",
    "Keyboard `",
    "Keyboard ,",
    "Keyboard .",
    "Keyboard /",
    "Keyboard Num Lock",
    "Keyboard Application",
    "Keyboard Menu",
};

// Numbers 106 to 131.
constexpr std::array<const char*, 26> kMouseAndPadButtons = {
    "Mouse Left", "Mouse Right", "Mouse Middle", "Mouse X1",     "Mouse X2",      "Gamepad A",
    "Gamepad B",  "Gamepad X",   "Gamepad Y",    "Gamepad Back", "Gamepad Guide", "Gamepad Start",
    "Gamepad L3", "Gamepad R3",  "Gamepad LB",   "Gamepad RB",   "D-Pad Up",      "D-Pad Down",
    "D-Pad Left", "D-Pad Right", "Gamepad Misc", "Paddle 1",     "Paddle 2",      "Paddle 3",
    "Paddle 4",   "Touchpad",
};

constexpr std::array<const char*, 3> kAxis1dNames = {"Left Trigger", "Right Trigger", "Mouse Wheel"};
constexpr std::array<const char*, 3> kAxis2dNames = {"Left Stick", "Right Stick", "Mouse XY"};

} // namespace

const char* bind_kind_name(std::int32_t kind)
{
    switch (kind) {
    case static_cast<std::int32_t>(BindKind::Axis1d):
        return "Analog 1D";
    case static_cast<std::int32_t>(BindKind::Axis2d):
        return "Analog 2D";
    default:
        return "Button";
    }
}

std::string keyboard_input_name(std::uint32_t number)
{
    // The tests run upward and each relies on the earlier ones having returned, so none checks a
    // lower bound. The digits start at 0: 26 gives "Keyboard 0", and 27 gives 27 - 25 - 1 = 1.
    if (number <= kLastLetter)
        return std::string("Keyboard ") + static_cast<char>('A' + number);
    if (number <= kLastDigit)
        return std::string("Keyboard ") + static_cast<char>('0' + (number - kLastLetter - 1));
    if (number <= kLastFunctionKey)
        return "Keyboard F" + std::to_string(number - kFirstFunctionKey + 1);
    if (number <= kLastKeypadDigit)
        return std::string("Keypad ") + static_cast<char>('0' + (number - kFirstKeypadDigit));
    if (number < kFirstMouseButton)
        return kNamedKeys[number - kFirstNamedKey];
    return "Keyboard";
}

std::string button_input_name(std::uint32_t number)
{
    if (number < kFirstMouseButton)
        return keyboard_input_name(number);
    // Smaller numbers have already returned, so the unsigned subtraction cannot wrap. 131 gives
    // index 25, the last name; 132 gives 26 and falls through.
    if (number - kFirstMouseButton < kMouseAndPadButtons.size())
        return kMouseAndPadButtons[number - kFirstMouseButton];
    return "Gamepad";
}

std::string gamepad_input_name(std::int32_t kind, std::uint32_t number)
{
    // Axis numbers count from 0 within their own kind, so the kind must be tested first: 2 is
    // "Mouse Wheel" as a 1D axis, "Mouse XY" as a 2D axis and "Keyboard C" as a button.
    if (kind == static_cast<std::int32_t>(BindKind::Axis1d))
        return number < kAxis1dNames.size() ? kAxis1dNames[number] : "Analog 1D";
    if (kind == static_cast<std::int32_t>(BindKind::Axis2d))
        return number < kAxis2dNames.size() ? kAxis2dNames[number] : "Analog 2D";
    return button_input_name(number);
}
