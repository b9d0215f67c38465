#pragma once

#include <SDL3/SDL_video.h>

#include <string>

struct BrindleContext;

// The display the window is on, else the primary display.
SDL_DisplayID display_of_window(SDL_Window* window);

// The stored "brindle.video.fullscreen_display_mode" when it is a non-empty string,
// else "desktop".
std::string display_mode_setting_helper(const BrindleContext& context);

// Picks the window's exclusive fullscreen mode (it does not switch to fullscreen): the
// desktop mode for "desktop" or an empty value, else the listed mode of that exact
// value, falling back to the desktop mode when the value is malformed or unavailable.
// On success `applied` gets the value really used. False without a window or when even
// the desktop mode is refused.
bool apply_fullscreen_display_mode(SDL_Window* window, const std::string& value, std::string& applied);
