#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "brindle/api/game_settings_profile.h"
#include "brindle/api/setting_schema_entry.h"
#include "brindle/api/user_profile.h"

// One registered setting with the value that applies, pointing into the live stores.
struct SettingRow {
    const SettingSchemaEntry* entry = nullptr;
    SettingValue* value = nullptr;
    bool top_level = false;
};

// Every registered setting for one player, by category and by store. The pointers stay
// valid until the registry, the stores or the profile lists change again.
struct PlayerSettingsView {
    std::unordered_map<std::string, std::vector<SettingRow>> rows_by_category; // "General" when none
    std::vector<SettingRow> top_level_rows;
    std::vector<SettingRow> profile_rows;
    GameSettingsProfile* game_settings = nullptr;
    UserProfile* user_profile = nullptr;
};
