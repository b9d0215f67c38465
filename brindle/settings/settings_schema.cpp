#include "brindle/settings/settings_schema.h"

#include <algorithm>
#include <cmath>

#include "brindle/core/brindle_context.h"
#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/top_level_settings_file.h"

namespace {

std::vector<SettingSchemaEntry>& registry()
{
    static std::vector<SettingSchemaEntry> entries;
    return entries;
}

// Sets every registered key of the scope that the store lacks or holds in another
// alternative; true when it set anything.
bool fill_defaults(SettingsStore& store, std::int32_t scope)
{
    bool changed = false;
    for (const SettingSchemaEntry& entry : registry()) {
        if (entry.scope != scope)
            continue;
        SettingValue converted;
        if (const SettingValue* value = schema_value_to_store(entry, store.find(entry.key), converted)) {
            store.set(entry.key, *value);
            changed = true;
        }
    }
    return changed;
}

} // namespace

const std::vector<SettingSchemaEntry>& settings_schema_registry()
{
    return registry();
}

const SettingValue* schema_value_to_store(const SettingSchemaEntry& entry, const SettingValue* stored,
                                          SettingValue& converted)
{
    if (stored == nullptr)
        return &entry.default_value;
    if (stored->kind() == entry.default_value.kind())
        return nullptr;
    if (entry.kind == SettingKind::slider && entry.default_value.kind() == SettingValueKind::Float &&
        stored->kind() == SettingValueKind::Int) {
        converted = SettingValue{static_cast<float>(std::get<std::int32_t>(stored->value))};
        return &converted;
    }
    if (entry.kind == SettingKind::slider && entry.default_value.kind() == SettingValueKind::Int &&
        stored->kind() == SettingValueKind::Float) {
        const float number = std::get<float>(stored->value);
        // Within the floats that convert to an int32 exactly.
        if (number == std::trunc(number) && number >= -2147483648.0f && number < 2147483648.0f) {
            converted = SettingValue{static_cast<std::int32_t>(number)};
            return &converted;
        }
    }
    return &entry.default_value;
}

void register_settings_schema(BrindleContext& context, const std::vector<SettingSchemaEntry>& entries)
{
    std::vector<SettingSchemaEntry>& list = registry();
    for (const SettingSchemaEntry& entry : entries) {
        const auto same = std::find_if(list.begin(), list.end(),
                                       [&entry](const SettingSchemaEntry& e) { return e.key == entry.key; });
        if (same != list.end())
            *same = entry;
        else
            list.push_back(entry);
    }

    SettingsStore top = read_top_level_settings();
    if (fill_defaults(top, SettingScope::top_level))
        save_top_level_settings(top);
    reload_top_level_settings(context);

    const bool any_profile_scope = std::any_of(list.begin(), list.end(), [](const SettingSchemaEntry& e) {
        return e.scope == SettingScope::game_settings;
    });
    if (any_profile_scope) {
        for (GameSettingsProfile& profile : parse_game_settings()) {
            if (fill_defaults(profile.values, SettingScope::game_settings))
                profile.save();
        }
    }
    load_game_settings(context);
}
