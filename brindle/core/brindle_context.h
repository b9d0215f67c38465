#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "brindle/api/brindle_handle.h"
#include "brindle/api/brindle_start_config.h"
#include "brindle/api/input_source.h"
#include "brindle/api/session_callbacks.h"
#include "brindle/api/session_state.h"
#include "brindle/core/bind_edit.h"
#include "brindle/core/framework_hooks.h"
#include "brindle/core/framework_settings.h"
#include "brindle/core/input_devices.h"
#include "brindle/core/layout_runtime_state.h"
#include "brindle/core/local_players.h"
#include "brindle/core/notification.h"
#include "brindle/core/page_handler.h"
#include "brindle/core/page_stack.h"
#include "brindle/core/page_ui_state.h"
#include "brindle/core/screen_registry.h"
#include "brindle/core/ui_layout_variant.h"

class IMatchmaking;
class AsyncMatchmakingClient;
struct ModsState;
struct SpriteDefinition;
struct UiAudio;
struct VideoState;

// All of the framework's state; one per process, owned by a BrindleHandle. Only the
// framework and its tests see inside it: the host program goes through brindle.h. The
// local players, input devices, settings and video are parts with headers of their own;
// the flat brindle_* interface reaches them through the context.
struct BrindleContext {
    bool running = true; // a quit event clears it
    BrindleStartConfig config;
    std::uint32_t main_menu_handlers[2] = {0, 0};     // start game, quit
    std::uint32_t pause_menu_handlers[3] = {0, 0, 0}; // resume, restart run, quit to main menu
    std::uint8_t page_mode = 0;                       // 0 none, 1 main menu, 2 session menu, 3 pause overlay
    HostCallbacks host_callbacks;
    SessionCallbacks session_callbacks;
    IMatchmaking* session_provider = nullptr;            // the host program's room service, not owned
    std::unique_ptr<AsyncMatchmakingClient> matchmaking; // made on the first queued request
    double run_time = 0.0;                               // seconds
    float frame_dt = 0.0f;                               // seconds
    std::uint64_t fps_window_start = 0;
    std::int32_t fps_frames = 0;
    std::int32_t fps = 0;
    std::string current_screen = "none";
    std::vector<ScreenEntry> screens;                          // registration order
    std::unordered_map<std::string, std::size_t> screen_index; // name to place in screens
    std::uint64_t screen_user_data = 0;                        // handed to the screen's draw
    // The framework's parts: each keeps its own state under its own header.
    LocalPlayers local_players;
    SessionState session;
    InputDevices input_devices;
    FrameworkSettings settings;
    BindEdit binds_edit;                     // what the binds pages edit
    std::vector<Notification> notifications; // oldest first
    std::vector<UiLayout> ui_layouts;        // the layouts file's variants, in file order
    float master_gain = 1.0f;
    float music_gain = 1.0f;
    float sfx_gain = 1.0f;
    PageStack pages;           // the page registry and navigation stack
    PageHandlerTable handlers; // pages' and host's; handler id = index + 1
    PageUiState page_ui;
    LayoutRuntimeState layout_editor;        // while its editor is on, every input query answers nothing held
    std::unique_ptr<ModsState> mods;         // null until mods_state_create; released by shutdown
    std::unique_ptr<UiAudio> ui_sounds;      // null until ui_audio_init; released by shutdown
    std::unique_ptr<VideoState> video_state; // null until a window is created or attached

    FrameworkHooks hooks; // set by the constructor

    // Out of line, where the parts held by pointer are whole and the hooks are known.
    BrindleContext();
    ~BrindleContext();
    BrindleContext(const BrindleContext&) = delete;
    BrindleContext& operator=(const BrindleContext&) = delete;

    // Takes the configuration over, fixes the folders and loads every settings and
    // profile file; called once. Always true.
    bool start(const BrindleStartConfig& start_config);
    // Releases what start and later use acquired outside the members; safe to repeat.
    void shutdown();

    // Appends a notification (lifetime 2.4 s for kind 3, else 1.8 s); at most eight stay.
    void push_notification(const std::string& text, std::int32_t kind);
    // Plays a loaded UI sound on a free track, scaled by master_gain and sfx_gain; unused
    // is ignored. Silent before ui_audio_init or for an unknown name.
    void play_ui_sound(const std::string& name, std::int32_t loops, std::int32_t unused, std::int32_t volume);
    // The folder of the binds-profiles file: "binds_profiles" under the data folder.
    std::string binds_folder() const;
    // Replaces the input-settings profiles with the stored ones; true.
    bool load_input_settings();
    // "brindle.video.frame_cap" of the top-level store: an int as is, a float cut, a text
    // as a base-10 number; 0 for negative, missing or other values.
    std::int32_t frame_cap() const;
    // The page id of the category's settings list page, registering it on first use; 0
    // once every settings list page id is taken.
    std::uint32_t settings_list_page_for_category(const std::string& category);

    LayoutRuntimeState& layout_runtime() { return layout_editor; }
    const LayoutRuntimeState& layout_runtime() const { return layout_editor; }

    // The framework's own video, or null (the game never makes one).
    VideoState* video() { return video_state.get(); }
    const VideoState* video() const { return video_state.get(); }
    // Each side raised to 16; the stored size is what SDL reports afterwards. False
    // without a window.
    bool set_window_size(std::int32_t width, std::int32_t height);
    // A new render target (each side at least 16) replacing the old one; false, keeping
    // the old one, without a renderer or when SDL refuses.
    bool create_render_target(std::int32_t width, std::int32_t height);
    // 1 stretches the target over the window; every other value letterboxes it.
    void set_scale_mode(std::int32_t mode);
    // 0 nearest, anything else linear; applied to the target at once.
    void set_sample_mode(std::int32_t mode);
    // 0 windowed, 1 borderless (desktop mode), 2 fullscreen at the chosen display mode.
    // False, changing nothing, when the window or its mode change fails.
    bool set_window_mode(std::int32_t mode);
    // Width in the low 32 bits, height in the high 32 bits; 0 without video.
    std::uint64_t render_size() const;
    std::uint64_t window_size() const;
    // The sprite registry of the video (nothing without it): names only, or the sprite
    // store merged keeping the ids of registered names where it can.
    void set_sprites(const std::vector<std::string>& names);
    void load_sprites(const std::vector<SpriteDefinition>& store);
    // Loads the texture of every sprite with an image; false without a renderer.
    bool reload_textures();

    // Local players. refresh_players repairs the list against the stored profiles and
    // the detected devices: at least one player, every id naming a stored profile.
    void refresh_players();
    LocalPlayer* local_player(std::int32_t i);
    const LocalPlayer* local_player(std::int32_t i) const;
    LocalPlayer* local_player_at(std::int32_t i) { return local_player(i); }
    UserProfile* player_user_profile(std::int32_t i);
    BindsProfile* player_binds_profile(std::int32_t i);
    InputSettingsProfile* player_input_settings(std::int32_t i);
    bool player_has_input(std::int32_t i, const InputSource& source) const;
    // Clamped into the players; 0 when there are none. The value set.
    std::int32_t select_local_player(std::int32_t i);
    UserProfile* find_user_profile(std::int32_t id);
    const UserProfile* find_user_profile(std::int32_t id) const;
    BindsProfile* find_binds_profile(std::int32_t id);
    const BindsProfile* find_binds_profile(std::int32_t id) const;
    InputSettingsProfile* find_input_settings(std::int32_t id);
    const InputSettingsProfile* find_input_settings(std::int32_t id) const;
    const InputSource* find_detected_source(std::int32_t kind) const;
    // The first profile of the list, made (and stored) first when the list is empty.
    UserProfile& ensure_user_profile();
    BindsProfile& ensure_binds_profile();
    InputSettingsProfile& ensure_input_settings();
    InputSettingsProfile& ensure_input_settings_profile() { return ensure_input_settings(); }
    BindsProfile& first_binds_profile() { return ensure_binds_profile(); }
    // The new player's index, or count - 1 at the limit of 32 players.
    std::int32_t add_local_player();
    void remove_local_player(std::int32_t i);
    // Toggles the source on player i.
    void add_player_input(std::int32_t i, const InputSource& source);
    bool set_player_user_profile(std::int32_t i, std::int32_t id);
    bool set_player_binds_profile(std::int32_t i, std::int32_t id);
    bool set_player_input_settings(std::int32_t i, std::int32_t id);
    void drop_gamepad(std::int32_t device_id);
    void claim_new_gamepad(std::int32_t device_id);
    // True with "Ready"; false with the first problem in the message.
    bool check_players_ready(std::string& message);
    void rebuild_player_views();
    SessionState* session_state() { return &session; }
    // Repairs one player's ids and inputs; the first gamepad only when asked.
    void repair_local_player(std::size_t index, bool give_gamepad);

    // Input sources. Detection rebuilds the sources and opens every gamepad SDL lists;
    // always true. A re-scan closes every gamepad and opens what SDL lists now.
    bool detect_input_sources();
    void on_gamepad_added(std::int32_t device_id);
    void on_gamepad_removed(std::int32_t instance_id);
    void refresh_input_sources();

    // Input queries on the snapshot. A source kind and device name the player's device
    // (device -1 for any).
    void add_wheel(float steps);
    bool input_down(std::int32_t code, std::int32_t kind, std::int32_t device) const;
    bool input_down_any(std::int32_t code) const;
    float input_axis(std::int32_t code, std::int32_t kind, std::int32_t device) const;
    float axis_value(std::int32_t code) const;
    std::pair<float, float> input_stick(std::int32_t code) const;

private:
    // Stores player i's binds and input-settings ids in its user profile when they differ.
    bool remember_player_profiles(std::int32_t i);
};

// The context the handle holds (no null check: the handle was filled by brindle_create).
BrindleContext& brindle_context(BrindleHandle* handle);
const BrindleContext& brindle_context_const(const BrindleHandle* handle);
inline BrindleContext& brindle_context(BrindleHandle& handle)
{
    return brindle_context(&handle);
}

// Destroys the context's members in reverse order; the object itself stays allocated.
// The mods state and the UI sounds are left to shutdown.
void brindle_destroy(BrindleContext& context);
