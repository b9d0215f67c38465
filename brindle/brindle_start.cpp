#include "brindle/audio/audio_settings_file.h"
#include "brindle/audio/ui_sounds.h"
#include "brindle/brindle_context.h"
#include "brindle/project_paths.h"
#include "brindle/settings/framework_settings_schema.h"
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
    build_framework_settings_schema(*this);
    // The framework's pages and the UI layouts belong to the page and layout code.
    create_user_folders();
    load_audio_settings(*this, data_path("settings_profiles/audio.lisp").string());
    reload_user_profiles(*this);
    load_input_settings();
    load_game_settings(*this);
    reload_top_level_settings(*this);
    return true;
}

void BrindleContext::shutdown()
{
    if (ui_sounds != nullptr)
        ui_audio_shutdown(*this);
}
