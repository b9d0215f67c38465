#pragma once

#include <vector>

#include "brindle/api/binds_profile.h"
#include "brindle/api/game_settings_profile.h"
#include "brindle/api/input_settings_profile.h"
#include "brindle/api/settings_store.h"
#include "brindle/api/user_profile.h"

// The framework's stored settings as loaded: the profiles, each list in load order, and
// the top-level store.
struct FrameworkSettings {
    std::vector<UserProfile> user_profiles;
    std::vector<BindsProfile> binds_profiles;
    std::vector<InputSettingsProfile> input_settings_profiles;
    std::vector<GameSettingsProfile> game_settings_profiles;
    SettingsStore top_level;
};
