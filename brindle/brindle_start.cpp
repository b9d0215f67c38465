#include "brindle/audio/audio_settings_file.h"
#include "brindle/audio/ui_sounds.h"
#include "brindle/builtin_pages.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/project_paths.h"
#include "brindle/core/user_folders.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/mods/mods_state.h"
#include "brindle/settings/framework_settings_schema.h"
#include "brindle/settings/game_settings_file.h"
#include "brindle/settings/top_level_settings_file.h"
#include "brindle/settings/user_profiles_file.h"
#include "brindle/video/video_lifecycle.h"

bool BrindleContext::start(const BrindleStartConfig& start_config)
{
    config = start_config;
    config.feature_any = start_config.feature_any || start_config.feature_mods || start_config.feature_b ||
                         start_config.feature_c;
    configure_project_paths(config);
    page_mode = 0;
    pages.handlers = &handlers;
    build_framework_settings_schema(*this);
    register_builtin_pages(*this);
    create_user_folders();
    remove_stale_user_temporaries();
    reload_ui_layouts(*this);
    AudioGains gains{master_gain, music_gain, sfx_gain};
    load_audio_settings(gains, data_path(kAudioSettingsFile).string());
    master_gain = gains.master_gain;
    music_gain = gains.music_gain;
    sfx_gain = gains.sfx_gain;
    reload_user_profiles(*this);
    load_input_settings();
    load_game_settings(*this);
    reload_top_level_settings(*this);
    return true;
}

void BrindleContext::shutdown()
{
    // The worker first: taken out before it is stopped, so nothing queues on it meanwhile.
    if (std::unique_ptr<AsyncMatchmakingClient> client = std::move(matchmaking))
        async_matchmaking_destroy(*client);
    mods_state_free(*this);
    if (ui_sounds)
        ui_audio_shutdown(ui_sounds);
    destroy_video(*this);
}
