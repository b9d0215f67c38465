#pragma once

#include <SDL3/SDL_video.h>

#include <cstdint>
#include <vector>

struct PcSettings;

// One entry of a window-size or display-mode list.
struct ModeChoice {
    std::int32_t width = 0; // pixels
    std::int32_t height = 0;
    float refresh_hz = 0.0f; // 0: none

    friend bool operator==(const ModeChoice&, const ModeChoice&) = default;
};

// Measures of an SDL display mode: the size times its pixel density, and its rate.
std::int32_t mode_pixel_width(const SDL_DisplayMode& mode);
std::int32_t mode_pixel_height(const SDL_DisplayMode& mode);
float mode_rate(const SDL_DisplayMode& mode);

// The built-in window sizes, in the order the size list offers them before sorting.
const std::vector<ModeChoice>& windowed_size_table();

// The display the window belongs on: the stored one by name and origin, else the
// window's own, else the primary display.
SDL_DisplayID settings_display(const PcSettings& settings);
// Stores the window's display when it changed; true then.
bool remember_window_display(PcSettings& settings);
// The display's exclusive modes, one per pixel size and rate, sorted by width, height,
// then rate from the highest.
std::vector<SDL_DisplayMode> fullscreen_mode_list(SDL_DisplayID display);
// Sorts and deduplicates a list of modes as fullscreen_mode_list does.
std::vector<SDL_DisplayMode> sorted_distinct_modes(const SDL_DisplayMode* const* modes, int count);
// The listed mode nearest to the stored one (or the desktop's); false when none is listed.
bool choose_fullscreen_mode(const PcSettings& settings, SDL_DisplayID display, SDL_DisplayMode& out);
// The nearest of the modes to the target; the first of equal scores. Null for none.
const SDL_DisplayMode* nearest_mode(const std::vector<SDL_DisplayMode>& modes, const ModeChoice& target);
// The size (and rate) the window takes in its stored mode.
ModeChoice target_window_size(const PcSettings& settings);
std::vector<ModeChoice> fullscreen_size_list(const PcSettings& settings);
std::vector<ModeChoice> windowed_size_list(const PcSettings& settings);
// The window sizes offered within a usable area, with the start-up and stored sizes.
std::vector<ModeChoice> windowed_sizes_within(const PcSettings& settings, std::int32_t usable_width,
                                              std::int32_t usable_height);
// Step the current size or rate through its list; true when the setting changed.
bool step_window_size(PcSettings& settings, int step);
std::vector<float> refresh_rates_for_size(const PcSettings& settings, std::int32_t width,
                                          std::int32_t height);
bool step_refresh_rate(PcSettings& settings, int step);
// Puts the window into the stored mode, with fallbacks and one log line.
void apply_window_mode(PcSettings& settings);
// Hands the picture options to the renderer and the mix levels to the sound, and with
// apply_window puts the window into its mode.
void apply_window_settings(PcSettings& settings, bool apply_window);
void set_window_focus(PcSettings& settings, bool focused);
// The window's size, 0 x 0 without one.
ModeChoice pc_window_size(const PcSettings& settings);
