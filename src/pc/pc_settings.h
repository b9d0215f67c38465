#pragma once

#include <cstdint>

struct Audio;
struct BrindleHandle;
struct PadCalibrationStore;
struct Renderer;
struct SDL_Window;

// The game's PC settings and what they are applied to.
struct PcSettings {
    BrindleHandle* framework = nullptr;
    SDL_Window* window = nullptr;
    Renderer* renderer = nullptr;
    Audio* audio = nullptr; // null when the game runs silent
    PadCalibrationStore* calibration = nullptr;
    std::int32_t window_width = 0; // from the command line
    std::int32_t window_height = 0;
    bool has_focus = true;
    bool focus_pause = true;
    std::int32_t frame_cap = 60; // frames per second; 0: no cap
};

// Reads the stored game settings, with defaults.
void load_pc_settings(PcSettings& settings);
// Pushes the picture settings to the renderer and the volumes to the audio, and with
// apply_window also the stored window mode to the window.
void apply_window_settings(PcSettings& settings, bool apply_window);
