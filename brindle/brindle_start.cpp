#include "brindle/brindle_context.h"
#include "brindle/project_paths.h"
#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/settings/user_profiles_file.h"
#include "brindle/user_folders.h"

bool BrindleContext::start(const BrindleStartConfig& start_config)
{
    config = start_config;
    config.feature_any = start_config.feature_any || start_config.feature_mods || start_config.feature_b ||
                         start_config.feature_c;
    configure_project_paths(config);
    page_mode = 0;
    create_user_folders();
    reload_user_profiles(*this);
    load_game_settings(*this);
    reload_top_level_settings(*this);
    return true;
}

void BrindleContext::shutdown()
{
}
