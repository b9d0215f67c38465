#pragma once

#include <cstdint>
#include <string>

#include "brindle/input/bind_kind.h"

// Names people see for binds: the bind kinds and every legacy input number, per bind kind.
// Encoded codes are not named one by one.

// "Analog 1D" for 1, "Analog 2D" for 2, else "Button".
const char* bind_kind_name(std::int32_t kind);
// The key names of legacy numbers 0 to 105; "Keyboard" above.
std::string keyboard_input_name(std::uint32_t number);
// The names of legacy button numbers: keys, mouse buttons, pad buttons; "Gamepad" past 131.
std::string button_input_name(std::uint32_t number);
// The name of any bindable input of that kind.
std::string gamepad_input_name(std::int32_t kind, std::uint32_t number);

inline const char* bind_kind_name(BindKind kind)
{
    return bind_kind_name(static_cast<std::int32_t>(kind));
}
inline std::string gamepad_input_name(BindKind kind, std::uint32_t number)
{
    return gamepad_input_name(static_cast<std::int32_t>(kind), number);
}
