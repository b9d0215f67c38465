#pragma once

#include <string>
#include <string_view>

#include "brindle/mods/mod_info.h"

// The mod in a folder: its manifest.json when that holds a JSON object, else its
// info.toml, with defaults for whatever neither gives (the id falls back to the folder's
// name, the title to the id, the version to "0.0.0"). Never fails.
ModInfo read_mod_info(const std::string& folder_path);

// Fills info from a manifest.json: true when the file's first JSON value is an object.
// False, silently, when the file cannot be opened or holds another kind of value; false
// after the "[mods] Failed to parse manifest" line when the JSON library refuses it. Keys
// of the wrong JSON type are skipped.
bool read_mod_manifest_json(const std::string& manifest_path, ModInfo& info);

// Fills the id, version and dependencies from info.toml text (lines of key = value).
void read_mod_info_toml(std::string_view text, ModInfo& info);

// The text without leading and trailing space, tab, line feed, vertical tab, form feed
// and carriage return.
std::string trim_whitespace(std::string_view text);
