#include "brindle/mods/mod_host.h"

#include <cstdio>

#include <SDL3/SDL_log.h>

#include "brindle/mods/mod_host_stand_in.h"

namespace {

// Process-wide, without a lock: every caller runs on the framework's UI thread.
bool mod_host_line_printed = false;
ModHostStandIn* mod_host_stand_in = nullptr;

void print_mod_host_disabled()
{
    if (mod_host_line_printed)
        return;
    mod_host_line_printed = true;
    SDL_Log("[mod_host] Lua mod host disabled at build time.");
}

} // namespace

std::vector<std::string> mod_host_selection(BrindleContext& /*context*/)
{
    return {};
}

bool mod_host_apply_selection(BrindleContext& /*context*/, const std::vector<std::string>& /*mod_ids*/)
{
    print_mod_host_disabled();
    return false;
}

bool mod_host_unload_mod(BrindleContext& /*context*/, const ModCatalogEntry& /*entry*/)
{
    return false;
}

bool mod_host_reload_mods(BrindleContext& /*context*/, const std::vector<std::string>& mod_ids)
{
    if (mod_host_stand_in != nullptr) {
        mod_host_stand_in->reload_calls.push_back(mod_ids);
        return mod_host_stand_in->reload_result;
    }
    print_mod_host_disabled();
    return false;
}

const LoadedScriptMods& mod_host_loaded_mods()
{
    static const LoadedScriptMods none;
    return mod_host_stand_in != nullptr ? mod_host_stand_in->loaded : none;
}

void mod_host_use_stand_in(ModHostStandIn* stand_in)
{
    mod_host_stand_in = stand_in;
}
