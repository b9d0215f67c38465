#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "brindle/mods/mod_catalog_entry.h"

struct BrindleContext;

// The script host's entry points. This build has no script host: mod scripts never
// run, every entry refuses or answers empty, and the ones that print write one line,
// "[mod_host] Lua mod host disabled at build time.", to standard error once per process.

// What the script host keeps for one loaded mod; the disabled host loads none.
struct LoadedScriptMod {};
using LoadedScriptMods = std::unordered_map<std::string, LoadedScriptMod>;

// The mod ids the host has selected: always none. Prints nothing.
std::vector<std::string> mod_host_selection(BrindleContext& context);
// False; prints the disabled line once.
bool mod_host_apply_selection(BrindleContext& context, const std::vector<std::string>& mod_ids);
// False, before the installer deletes the mod's folder. Prints nothing.
bool mod_host_unload_mod(BrindleContext& context, const ModCatalogEntry& entry);
// False; prints the disabled line once.
bool mod_host_reload_mods(BrindleContext& context, const std::vector<std::string>& mod_ids);
// The loaded mods by id: empty for the whole run.
const LoadedScriptMods& mod_host_loaded_mods();
