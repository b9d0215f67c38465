#pragma once

#include <string>
#include <vector>

#include "brindle/mods/mod_host.h"

// A stand-in for the script host, for tests of its callers: while one is installed its
// table answers mod_host_loaded_mods and it answers mod_host_reload_mods, noting each
// call. The disabled host's table is always empty, so nothing else reaches those paths.
struct ModHostStandIn {
    LoadedScriptMods loaded;
    bool reload_result = false;
    std::vector<std::vector<std::string>> reload_calls;
};

// Installs the stand-in (not owned); null puts the disabled host back.
void mod_host_use_stand_in(ModHostStandIn* stand_in);
