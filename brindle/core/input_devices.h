#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "brindle/api/input_snapshot.h"
#include "brindle/api/input_source.h"
#include "brindle/core/gamepad_handle.h"

// The framework's input devices: what is detected, the gamepads held open and what was
// sampled from them this frame. The context's input queries read the snapshot.
struct InputDevices {
    // Keyboard {0, 0}, mouse {1, 0}, then one {2, id} per open gamepad in opening order.
    std::vector<InputSource> sources;
    // By SDL joystick instance id; walked in ascending id order.
    std::map<std::int32_t, GamepadHandle> open_gamepads;
    bool show_overlay = false; // draws the input-devices overlay
    // The host's text input is on: keys that type a character are text, not binds.
    bool typing = false;
    InputSnapshot snapshot;
};
