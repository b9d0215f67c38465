#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "brindle/settings/game_settings_profile.h"
#include "brindle/settings/setting_schema_entry.h"
#include "brindle/settings/user_profile.h"

struct BrindleContext;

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

// Picks the player's user profile and its game-settings profile (making and saving
// them when missing), adds every registered key a store lacks with its default (saving
// that store), brings a few stored values into the form their entry expects, and
// lists the rows in registry order.
PlayerSettingsView resolve_player_settings(BrindleContext& context, std::int32_t player);
