#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/render_settings.h"

struct Audio;
struct BrindleHandle;
struct GameSettingsProfile;
struct PadCalibrationStore;
struct Renderer;
struct SDL_Window;
class SettingsStore;

// The stored PC settings, at their defaults. Flags hold 0 or 1.
struct PcSettingsValues {
    std::int32_t window_mode = 0;  // 0 windowed, 1 borderless, 2 exclusive fullscreen
    std::int32_t window_width = 0; // 0: the start-up size
    std::int32_t window_height = 0;
    std::int32_t fullscreen_width = 0; // 0: the desktop's mode
    std::int32_t fullscreen_height = 0;
    float fullscreen_refresh = 0.0f; // Hz; 0 or less: any
    std::string display_name;        // empty: none stored
    std::int32_t display_x = 0;      // that display's origin, telling same-named ones apart
    std::int32_t display_y = 0;
    std::int32_t frame_cap = 0; // 0: no cap of its own
    std::uint8_t show_fps = 0;
    std::uint8_t safe_area = 0;
    RenderSettings video;
    std::int32_t master_volume = 100;
    std::int32_t music_volume = 100;
    std::int32_t effects_volume = 100;
    std::uint8_t mute_unfocused = 1;
    std::int32_t fight_music = -1; // -1 default, 0 playlist, 1 shuffle, 2 repeat
    std::uint8_t focus_pause = 1;
    std::int32_t mouse_sensitivity = 100; // hundredths of the input settings' factor
    std::uint8_t invert_y = 0;
    std::uint8_t air_turn_mouse = 1;
    std::uint8_t double_tap_step = 1;
    std::int32_t vibration = 100;
    std::int32_t left_dead_zone = 50;
    std::int32_t right_dead_zone = 50;
    std::int32_t outer_dead_zone = 0;
    std::uint8_t skip_conversations = 0;
    std::uint8_t skip_battle_chatter = 0;

    friend bool operator==(const PcSettingsValues&, const PcSettingsValues&) = default;
};

// The game's PC settings, one per run, built by the entry point and passed by reference.
// The links are not owned; a null framework means nothing is read or written there.
struct PcSettings {
    BrindleHandle* framework = nullptr;
    SDL_Window* window = nullptr;
    Renderer* renderer = nullptr;
    Audio* audio = nullptr; // null when the game runs silent
    PadCalibrationStore* calibration = nullptr;
    PcSettingsValues values;
    std::int32_t startup_width = 0; // the size the window was created with
    std::int32_t startup_height = 0;
    bool focused = true;
    std::uint64_t pending_save_ns = 0; // tick of the last resize still to save; 0 none
    std::int32_t measured_fps = 0;
    std::int32_t fps_frames = 0;
    std::uint64_t fps_window_start_ns = 0;
};

// Fills the values from the framework's stores and profiles, then publishes the summary.
void load_pc_settings(PcSettings& settings);
// The values the top-level store and a game-settings profile (null: none) hold, read as
// load_pc_settings reads them; the input settings' values stay as they are.
void pc_settings_values_from_stores(const SettingsStore& top_level, const GameSettingsProfile* profile,
                                    PcSettingsValues& values);
// Publishes the summary, then writes the values back to the framework and saves them.
void save_pc_settings(PcSettings& settings);
// Hands the 34-pair summary to the bug and crash reports.
void report_pc_settings(const PcSettingsValues& values);
// The summary itself, in report order.
std::vector<std::pair<std::string, std::string>> pc_settings_summary(const PcSettingsValues& values);

// An int read leniently: floats rounded, strings by their leading integer.
std::int32_t settings_get_int_lenient(const SettingsStore& store, std::string_view key,
                                      std::int32_t fallback);
std::string settings_get_string(const SettingsStore& store, std::string_view key,
                                const std::string& fallback);
// Local player 0's game-settings profile; with create, made (and saved) when missing.
GameSettingsProfile* player0_game_settings_profile(BrindleHandle* framework, bool create);
// "WxH", or "WxH@R" with the rate's trailing zeros and point dropped.
std::string format_display_mode(std::int32_t width, std::int32_t height, float refresh_hz);
