#pragma once

#include <vector>

#include "brindle/input/binds_profile.h"
#include "brindle/input/input_settings_profile.h"
#include "brindle/settings/game_settings_profile.h"
#include "brindle/settings/settings_store.h"
#include "brindle/settings/user_profile.h"

// The framework's stored settings as loaded: the profiles, each list in load order, and
// the top-level store.
struct FrameworkSettings {
    std::vector<UserProfile> user_profiles;
    std::vector<BindsProfile> binds_profiles;
    std::vector<InputSettingsProfile> input_settings_profiles;
    std::vector<GameSettingsProfile> game_settings_profiles;
    SettingsStore top_level;
};
