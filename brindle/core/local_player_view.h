#pragma once

#include <cstdint>
#include <vector>

#include "brindle/api/input_source.h"
#include "brindle/api/user_profile.h"

// A read-only summary of one local player, rebuilt after every change of the players.
struct LocalPlayerView {
    bool has_user_profile = false;
    UserProfile user_profile; // a copy; blank when absent
    std::int32_t user_profile_id = -1;
    std::int32_t binds_profile_id = -1;
    std::int32_t input_settings_profile_id = -1;
    std::vector<InputSource> inputs;
};
