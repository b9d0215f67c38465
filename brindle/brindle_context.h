#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brindle/brindle_start_config.h"
#include "brindle/input/binds_profile.h"
#include "brindle/input/input_settings_profile.h"
#include "brindle/input/input_source.h"
#include "brindle/notification.h"
#include "brindle/players/local_player_view.h"
#include "brindle/session_callbacks.h"
#include "brindle/session_state.h"
#include "brindle/settings/game_settings_profile.h"
#include "brindle/settings/settings_store.h"
#include "brindle/settings/user_profile.h"

struct UiAudio;

// All of the framework's state; one per process, owned by a BrindleHandle. Members are
// in their fixed order with their defaults; the flat brindle_* interface reaches them.
struct BrindleContext {
    bool running = true; // a quit event clears it
    BrindleStartConfig config;
    std::uint32_t main_menu_handlers[2] = {0, 0};     // start game, quit
    std::uint32_t pause_menu_handlers[3] = {0, 0, 0}; // resume, restart run, quit to main menu
    std::uint8_t page_mode = 0;                       // 0 none, 1 main menu, 2 session menu, 3 pause overlay
    HostCallbacks host_callbacks;
    SessionCallbacks session_callbacks;
    double run_time = 0.0; // seconds
    float frame_dt = 0.0f; // seconds
    std::uint64_t fps_window_start = 0;
    std::int32_t fps_frames = 0;
    std::int32_t fps = 0;
    std::string current_screen = "none";
    std::vector<LocalPlayerView> player_views;
    SessionState session;
    std::vector<UserProfile> user_profiles;
    std::vector<InputSource> detected_sources;
    std::vector<BindsProfile> binds_profiles;
    std::int32_t binds_edit[4] = {-1, 0, -1, -1}; // the binds pages' editing selection
    std::vector<InputSettingsProfile> input_settings_profiles;
    std::vector<GameSettingsProfile> game_settings_profiles;
    SettingsStore top_level_settings;
    std::vector<Notification> notifications; // oldest first
    float master_gain = 1.0f;
    float music_gain = 1.0f;
    float sfx_gain = 1.0f;
    UiAudio* ui_sounds = nullptr; // owned by the UI sound code; released by shutdown

    BrindleContext() = default;
    BrindleContext(const BrindleContext&) = delete;
    BrindleContext& operator=(const BrindleContext&) = delete;

    // Takes the configuration over, fixes the folders and loads every settings and
    // profile file; called once. Always true.
    bool start(const BrindleStartConfig& start_config);
    // Releases what start and later use acquired outside the members; safe to repeat.
    void shutdown();
};
