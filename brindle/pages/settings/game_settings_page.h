#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/game_setting_entry.h"

struct BrindleContext;
struct PageContext;
struct PageView;

// The game's own lobby settings, asked for at every build, as selectors four a page.
inline constexpr std::uint32_t kGameSettingsPage = 0x8000a;

struct GameSettingsPageState {
    std::int32_t page = 0;
    std::int32_t page_count = 1;
    std::string page_label;
    std::string status_text;
    std::vector<GameSettingEntry> entries; // as the game last reported them
};

void init_game_settings_page_state(void* state);
void destroy_game_settings_page_state(void* state);
void register_game_settings_page(BrindleContext& ctx);
// Asks the game for its entries (none without its callback), then re-pages.
void refresh_game_setting_entries(const PageContext& context, GameSettingsPageState& state);
// Four a page; an empty list still reads "Page 1 / 1".
void repage_game_settings(GameSettingsPageState& state);
// The value is the page delta.
void change_game_settings_page(PageContext* context, std::uint32_t value);
// The value is entry * 10 + 9 for a step left and entry * 10 + 1 for a step right.
void step_game_setting(PageContext* context, std::uint32_t value);
PageView build_game_settings_page(const PageContext& context);
