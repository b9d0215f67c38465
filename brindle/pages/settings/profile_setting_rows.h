#pragma once

#include <cstdint>
#include <string>

#include "brindle/api/setting_schema_entry.h"
#include "brindle/core/widget.h"
#include "brindle/pages/settings/settings_page_state.h"

struct BrindleContext;
struct PageContext;

inline constexpr const char* kProfilesCategory = "Profiles";
inline constexpr const char* kOwnerNameKey = "__brindle.profile.owner_name";
inline constexpr const char* kSettingsProfileNameKey = "__brindle.settings_profile_name";
inline constexpr const char* kResetProfileKey = "__brindle.profile.reset";
inline constexpr const char* kDeleteProfileKey = "__brindle.profile.delete";
inline constexpr std::int32_t kConfirmPresses = 5;

// The page's own four entries, made on first use and kept for the program's life.
const SettingSchemaEntry& owner_name_entry();
const SettingSchemaEntry& settings_profile_name_entry();
const SettingSchemaEntry& reset_profile_entry();
const SettingSchemaEntry& delete_profile_entry();

// Appends the name rows, and the reset and delete rows outside the pause overlay.
void append_profile_rows(BrindleContext& ctx, SettingsPageState& state);
// An action row: the label with its count and, for reset and delete, the handler.
void build_action_row(Widget& out, BrindleContext& ctx, const SettingSchemaEntry& entry, std::int32_t index,
                      SettingsPageState& state);
// The profile-name branch of the text commit; false for another key.
bool commit_profile_name(BrindleContext& ctx, SettingsPageState& state, const SettingSchemaEntry& entry,
                         SettingValue& value, const std::string& text);

// True when this press performs the action; otherwise counts down and says how many
// presses remain.
bool confirm_countdown(BrindleContext& ctx, std::int32_t& counter, const std::string& what);
void on_reset_profile(PageContext* context, std::uint32_t index);
void on_delete_profile(PageContext* context, std::uint32_t index);
