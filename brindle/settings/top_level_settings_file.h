#pragma once

#include <string>

#include "brindle/api/settings_store.h"

struct BrindleContext;

// The machine's settings: "settings_profiles/top_level_game_settings.lisp" under the
// data folder.
inline constexpr const char* kTopLevelSettingsFile = "settings_profiles/top_level_game_settings.lisp";

// The file's text for a store: the head lines, one key line per key in byte order,
// the closing lines.
std::string top_level_settings_text(const SettingsStore& store);

// Writes the store as the whole file; true when it was written. A failed write leaves
// the old file as it was.
bool write_top_level_settings(const SettingsStore& store);
bool save_top_level_settings(const SettingsStore& store);
bool save_top_level_settings(const BrindleContext& context);

// The file's settings; empty when it is missing or unusable (a file that does not
// parse is reported and moved aside).
SettingsStore read_top_level_settings();
// Replaces the context's top_level_settings with the file's; true.
bool reload_top_level_settings(BrindleContext& context);
