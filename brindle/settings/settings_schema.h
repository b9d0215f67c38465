#pragma once

#include <vector>

#include "brindle/api/setting_schema_entry.h"

struct BrindleContext;

// The process-wide schema: every registered setting, in the order its key was first
// registered. Entries are never removed.
const std::vector<SettingSchemaEntry>& settings_schema_registry();

// Merges the entries into the registry (an entry of a registered key replaces it where
// it stands), then makes the top-level settings file and every stored game-settings
// profile hold, for each registered key of their scope, a value of the alternative of
// its default, writing what it had to change; then reloads both into the context.
void register_settings_schema(BrindleContext& context, const std::vector<SettingSchemaEntry>& entries);

// The registry's value for a store that lacks the key or holds another alternative:
// the default, except that a slider keeps a stored whole number in the other number
// kind: a float default takes a stored int as the float of the same value (files
// written before floats kept their point), an int default a whole float as the int (the
// settings view holds every slider as a float, and saving the profile writes it so).
// Null when the stored value is right as it is.
const SettingValue* schema_value_to_store(const SettingSchemaEntry& entry, const SettingValue* stored,
                                          SettingValue& converted);
