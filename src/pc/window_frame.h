#pragma once

#include <cstdint>

union SDL_Event;
struct PcSettings;

// Follows window moves, resizes, focus and display changes; true only for the fullscreen
// toggle keys (F11, Alt+Enter), which it uses up after switching the window mode.
bool window_frame_check(PcSettings& settings, const SDL_Event& event);
// Ends the frame and, outside capture runs, waits out the frame budget after frame_start_ns.
void frame_limit_wait(PcSettings& settings, std::uint64_t frame_start_ns, bool capture_run,
                      bool menu_or_paused);
