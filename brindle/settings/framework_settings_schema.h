#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "brindle/api/setting_schema_entry.h"

struct BrindleContext;

// Builders of schema entries, each starting from a fresh entry.
SettingSchemaEntry make_toggle_setting(std::int32_t scope, std::string key, std::string label,
                                       std::string help, bool default_on,
                                       std::vector<std::string> categories);
SettingSchemaEntry make_range_setting(std::int32_t scope, std::string key, std::string label,
                                      std::string help, float min, float max, float step, float default_value,
                                      std::vector<std::string> categories);
// A choice of the top-level scope.
SettingSchemaEntry make_choice_setting(std::string key, std::string label, std::string help,
                                       std::vector<std::string> categories,
                                       std::vector<SettingChoice> choices, std::string default_value);
SettingSchemaEntry make_choice_setting_list(std::string key, std::string label, std::string help,
                                            std::vector<std::string> categories, const SettingChoice* choices,
                                            std::size_t count, std::string default_value);

// The 35 window and render sizes offered by the video settings.
std::vector<SettingChoice> resolution_presets();

// The framework's own 26 settings, in registration order.
std::vector<SettingSchemaEntry> framework_settings_schema(const BrindleContext& context);
// Builds them and registers them (register_settings_schema).
void build_framework_settings_schema(BrindleContext& context);

// A settings category and its one-line description.
struct SettingsCategoryInfo {
    std::string name;
    std::string description;
};
// The 14 categories the settings category page describes, by name.
const std::unordered_map<std::string, SettingsCategoryInfo>& settings_category_info();
