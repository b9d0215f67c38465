#pragma once

#include <cstdint>
#include <string>

struct BrindleContext;

// "brindle.video.match_render_to_window": absent on, an int when not 0, a float when at
// least 0.5; other kinds off.
bool match_render_to_window(const BrindleContext& context);
// While matching, a target of another size than the window is made anew at the window
// size and "brindle.video.render_resolution" records it ("1920x1080").
void sync_render_to_window(BrindleContext& context);
// Applies the video settings of the top-level store to the video (nothing without it),
// the window mode only when `manage_window_mode`; then the three audio gains.
void apply_video_settings(BrindleContext& context, bool manage_window_mode);

// width "x" height, each a base-10 number (strtol's reading) above 0.
bool parse_resolution(const std::string& text, std::int32_t& width, std::int32_t& height);
