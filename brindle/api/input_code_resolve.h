#pragma once

#include <optional>

#include "brindle/api/input_code.h"
#include "brindle/api/resolved_input.h"

// What a bind's code names for each kind of query. An encoded code decodes the same way
// for all three; a legacy number goes through the legacy table for buttons and through
// fixed rules for 1D axes (0 left trigger, 1 right trigger, 2 mouse wheel) and sticks
// (0 left stick, 1 right stick, 2 mouse pointer). Nothing means the code names nothing:
// never held, reads 0.
std::optional<ResolvedInput> resolve_button_input(InputCode value);
std::optional<ResolvedInput> resolve_axis_1d_input(InputCode value);
std::optional<ResolvedInput> resolve_stick_input(InputCode value);
