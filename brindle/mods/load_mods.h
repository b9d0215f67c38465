#pragma once

#include <string_view>

struct BrindleContext;

// The enabled-list file's name in the framework data folder, and what a missing one is
// written as.
inline constexpr std::string_view kModsEnabledFile = "mods_enabled.lisp";
inline constexpr std::string_view kDefaultModsEnabledText = "(mods_config\n  (disabled)\n)\n";

// Rebuilds the state's mods from the mods folder: every folder in it read as a mod, the
// enabled list applied (the default one written when the file is missing), the load
// order resolved, and the watched files' write times recorded afresh. Nothing without a
// mods state; without a mods folder the list is left empty and no file is written.
void load_mods(BrindleContext& context);
