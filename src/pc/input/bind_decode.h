#pragma once

#include <cstdint>

#include "pc/input/decoded_input.h"

// A bind's code as kind, device and button: encoded codes by their fields, legacy numbers
// through the legacy table, mouse buttons as SDL button numbers. False for a code that
// names no key, mouse button or pad button.
bool decode_bind(std::int32_t code, DecodedInput& out);
