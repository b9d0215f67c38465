/*
 * Builds the framework's start configuration, taking its data root from the environment first and
 * asking for the pref folder only when the variable is unset.
 */
#include "app/framework_config.h"

#include <cstdlib>

#include "app/app_names.h"
#include "app/pref_folder.h"

std::string framework_data_root()
{
    if (const char* root = std::getenv("GRAVELSTORM_BRINDLE_ROOT"))
        return root;
    std::string pref = pref_folder();
    if (pref.empty())
        return {};
    return pref + "brindle";
}

BrindleStartConfig game_framework_config()
{
    BrindleStartConfig config;
    config.data_dir = framework_data_root();
    config.app_name = app_name;
    return config;
}
