#pragma once

#include <cstdint>
#include <string>

// One person's input tuning. The field names are the keys of the input-settings
// profiles file; the values here are those a missing field reads as.
struct InputSettingsProfile {
    std::int32_t id = -1;
    std::string name;
    float mouse_sensitivity = 1.0f;
    bool mouse_invert_x = false;
    bool mouse_invert_y = false;
    float controller_sensitivity = 1.0f;
    float stick_deadzone = 0.15f;
    float trigger_threshold = 0.1f;
    bool controller_invert_x = false;
    bool controller_invert_y = false;
    bool vibration_enabled = true;
    float vibration_strength = 1.0f;

    friend bool operator==(const InputSettingsProfile&, const InputSettingsProfile&) = default;
};
