#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "brindle/api/player_settings_view.h"
#include "brindle/api/setting_schema_entry.h"
#include "brindle/core/widget.h"
#include "brindle/pages/settings/settings_page_state.h"

struct BrindleContext;
struct PageContext;

inline constexpr std::int32_t kSettingsRowsPerPage = 4;
inline constexpr std::uint32_t kFirstSettingsRowWidget = 500;
inline constexpr std::int32_t kFailureNotification = 3;

// The texts the row widgets point into: a settings list page empties it at the start of
// each build, and a text keeps its address until then.
std::deque<std::string>& settings_text_pool();
const char* pool_settings_text(std::string text);

// Refills items and the edit buffers for the state's category from the player's view.
void rebuild_settings_rows(BrindleContext& ctx, SettingsPageState& state, const PlayerSettingsView& view);
// Rebuilds rows from items and the search (label, a space and help) and re-pages.
void filter_settings_rows(SettingsPageState& state);
// One widget for the item at index; text_buffer is that item's edit buffer or null.
void build_setting_row_widget(Widget& out, BrindleContext& ctx, const SettingRow& row,
                              std::uint32_t widget_id, std::uint32_t layout_object, std::int32_t index,
                              std::string* text_buffer, SettingsPageState& state);

// A value as a row shows it: "On"/"Off" for an int, "%.2f" for a float, a string as is,
// "" for two floats. (The settings files' text form is setting_value_text.)
std::string setting_row_value_text(const SettingValue& value);
// x * display_scale + display_offset with display_precision decimals ("%.0f" at 0 or less).
std::string format_setting_number(const SettingSchemaEntry& entry, float x);
// "none", "off" or "unlimited" in any letter case: true with out 0.
bool parse_unlimited_word(std::string_view text, float& out);
// The decimal number at the start of text (strtol's reading), or fallback when there is
// none or it lies outside 32 bits.
std::int32_t parse_int_or(const std::string& text, std::int32_t fallback);
// The choices' stored values read as numbers, in choice order, skipping those that are
// neither numbers nor one of the unlimited words.
std::vector<float> numeric_setting_choices(const SettingSchemaEntry& entry);

// The save rule: a top-level row writes the top-level file and re-applies the video
// settings; otherwise the active game-settings profile is saved, when there is one.
void save_setting_row(BrindleContext& ctx, const SettingsPageState& state, const SettingRow& row);
// A kind-10 Action calling the handler with the item's index.
PageAction settings_handler_action(std::uint32_t handler, std::int32_t index);
// The state of the settings page a handler runs for, or null without state or context.
SettingsPageState* settings_page_state(PageContext* context);
// The row a handler works on, or null for an index outside items.
SettingRow* settings_handler_row(PageContext* context, std::uint32_t index);
// The item the page UI state is editing through one of the row slots, or -1.
std::int32_t edited_settings_item(const BrindleContext& ctx, const SettingsPageState& state);

void step_setting(PageContext* context, std::uint32_t index, std::int32_t direction);
void on_setting_toggle(PageContext* context, std::uint32_t index);
void on_setting_step_down(PageContext* context, std::uint32_t index);
void on_setting_step_up(PageContext* context, std::uint32_t index);
void on_setting_number_commit(PageContext* context, std::uint32_t index);
void on_setting_text_commit(PageContext* context, std::uint32_t index);
void on_setting_choice_previous(PageContext* context, std::uint32_t index);
void on_setting_choice_next(PageContext* context, std::uint32_t index);
// The value is the page delta, -1 or +1.
void on_settings_page_change(PageContext* context, std::uint32_t value);
