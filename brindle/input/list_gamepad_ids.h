#pragma once

#include <cstdint>
#include <vector>

// The ids of the gamepads SDL lists now, in its order; empty when SDL lists none, fails
// or has no gamepad subsystem running.
std::vector<std::int32_t> list_gamepad_ids();
