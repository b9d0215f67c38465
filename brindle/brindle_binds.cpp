/*
 * Loads, finds and stores the binds profiles kept in the context's settings. Loading and saving
 * both ask binds_folder for the location, so they agree on it.
 */
#include <cstdio>

#include <SDL3/SDL_log.h>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/input/binds_profile_list.h"
#include "brindle/input/binds_profile_store.h"
#include "brindle/input/binds_profiles_file.h"

std::string BrindleContext::binds_folder() const
{
    return data_path(kBindsProfilesFolderName).string();
}

void brindle_register_actions(BrindleHandle* handle, const ActionRegistry& registry)
{
    BrindleContext& context = brindle_context(handle);
    // The host's action registry is needed to load the profiles, so this must run before the host
    // relies on the list.
    load_binds_profiles(context.settings.binds_profiles, context.binds_folder(), registry);
}

const std::vector<BindsProfile>& brindle_binds_profiles(const BrindleHandle* handle)
{
    // A reference to the context's own list, not a copy; it must not be kept past the context's
    // life.
    return brindle_context_const(handle).settings.binds_profiles;
}

BindsProfile* brindle_find_binds_profile(BrindleHandle* handle, std::int32_t id)
{
    return find_binds_profile(brindle_context(handle).settings.binds_profiles, id);
}

bool brindle_store_binds_profile(BrindleHandle* handle, const BindsProfile& profile)
{
    BrindleContext& context = brindle_context(handle);
    std::string error;
    if (store_and_save_binds_profile(context.settings.binds_profiles, context.binds_folder(), profile, error))
        return true;
    // The reason for a failure goes to the log; the caller learns just that it failed.
    SDL_Log("[input] %s", error.c_str());
    return false;
}
