#pragma once

#include <cstdint>
#include <string>

// One person using the program, with the profiles they used last (-1: none). Stored
// profiles have an id above 0 and a name no other stored profile has; a blank profile
// is id -1, an empty name and -1 in the three remembered ids.
struct UserProfile {
    std::int32_t id = -1;
    std::string name;
    std::int32_t last_binds_profile = -1;
    std::int32_t last_input_settings_profile_id = -1;
    std::int32_t last_game_settings = -1;

    friend bool operator==(const UserProfile&, const UserProfile&) = default;
};
