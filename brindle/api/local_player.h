#pragma once

#include <cstdint>
#include <vector>

#include "brindle/api/input_source.h"

// One person playing at this machine; the index in the context's list is the player
// number. The three ids name stored profiles (-1 when new).
struct LocalPlayer {
    std::int32_t user_profile_id = -1;
    std::int32_t binds_profile_id = -1;
    std::int32_t input_settings_profile_id = -1;
    bool flag = false;               // carried with the slot; nothing in the framework reads it
    std::vector<InputSource> inputs; // in the order added, each at most once

    friend bool operator==(const LocalPlayer&, const LocalPlayer&) = default;
};
