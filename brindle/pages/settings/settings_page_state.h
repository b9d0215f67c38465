#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "brindle/api/game_settings_profile.h"
#include "brindle/api/player_settings_view.h"
#include "brindle/api/setting_value.h"
#include "brindle/api/user_profile.h"

// The state of every settings list page: one category's rows for one player.
struct SettingsPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string status;             // the last row action's result, until the next build
    std::vector<SettingRow> items;  // the category's rows in display order
    std::vector<std::int32_t> rows; // indices into items that pass the search
    std::string search_text;
    std::string applied_search;
    GameSettingsProfile* profile = nullptr;
    UserProfile* user_profile = nullptr;
    std::string owner_name; // "Player" without a user profile
    SettingValue owner_name_value;
    SettingValue settings_profile_name_value;
    std::string category;
    // One edit buffer per item; a deque, so that a buffer being edited keeps its address
    // while the item count changes.
    std::deque<std::string> text_buffers;
    std::int32_t delete_presses = 0;
    std::int32_t reset_presses = 0;
    std::string width_text = "1920"; // the render size being typed
    std::string height_text = "1080";
    bool resolution_pending = false;
    std::int32_t render_resolution_item = -1;
};

// The page's init and destroy callbacks; the block arrives uninitialised.
void init_settings_page_state(void* state);
void destroy_settings_page_state(void* state);
