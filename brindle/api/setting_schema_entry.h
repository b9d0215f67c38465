#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/api/setting_value.h"

// Where a registered setting's value lives.
namespace SettingScope {
inline constexpr std::int32_t top_level = 0;     // the top-level store and its file
inline constexpr std::int32_t game_settings = 1; // every game-settings profile
} // namespace SettingScope

// How the settings pages edit a registered setting.
namespace SettingKind {
inline constexpr std::int32_t toggle = 0; // default int 0 or 1
inline constexpr std::int32_t slider = 1; // default float (or int)
inline constexpr std::int32_t choice = 2; // default string, one of the choices
inline constexpr std::int32_t text = 3;   // default string
inline constexpr std::int32_t action = 4; // a button running the named page action
} // namespace SettingKind

// One offered value of a choice (or the stops of a slider).
struct SettingChoice {
    std::string value;
    std::string label;

    friend bool operator==(const SettingChoice&, const SettingChoice&) = default;
};

// One registered setting. A fresh entry has every number 0 and every text and list
// empty, except max 1, display_scale 1 and display_precision 3.
struct SettingSchemaEntry {
    std::int32_t scope = SettingScope::top_level;
    std::string key;
    std::string label;
    std::string help;
    std::vector<std::string> categories;
    std::int32_t order = 0;
    std::int32_t kind = SettingKind::toggle;
    float min = 0.0f;
    float max = 1.0f;
    float step = 0.0f;
    std::int32_t max_text_length = 0;
    float display_scale = 1.0f;
    float display_offset = 0.0f;
    std::int32_t display_precision = 3;
    std::vector<SettingChoice> choices;
    std::string action;
    SettingValue default_value;

    friend bool operator==(const SettingSchemaEntry&, const SettingSchemaEntry&) = default;
};
