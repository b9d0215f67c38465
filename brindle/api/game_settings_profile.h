#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "brindle/api/settings_store.h"

// A named, numbered set of settings, stored in the game-settings profiles file. Stored
// profiles have an id above 0 and a name no other stored profile has; -1 is no profile.
struct GameSettingsProfile {
    std::int32_t id = -1;
    std::string name;
    SettingsStore values;

    std::int32_t get_int(std::string_view key, std::int32_t fallback) const
    {
        return values.get_int(key, fallback);
    }
    float get_float(std::string_view key, float fallback) const { return values.get_float(key, fallback); }
    std::string get_string(std::string_view key, const std::string& fallback) const
    {
        return values.get_string(key, fallback);
    }
    SettingVec2 get_vec2(std::string_view key, float fallback_x, float fallback_y) const
    {
        return values.get_vec2(key, fallback_x, fallback_y);
    }
    void set_int(std::string_view key, std::int32_t value) { values.set_int(key, value); }
    void set_float(std::string_view key, float value) { values.set_float(key, value); }
    void set_string(std::string_view key, std::string value) { values.set_string(key, std::move(value)); }
    void set_vec2(std::string_view key, float x, float y) { values.set_vec2(key, x, y); }

    // Merges this profile into the file (replacing the stored one of its id where it
    // stands, else appended) and rewrites it; false, the file unchanged, for an id of 0
    // or below, an empty name or a name that a stored profile of another id has.
    bool save() const;

    friend bool operator==(const GameSettingsProfile&, const GameSettingsProfile&) = default;
};
