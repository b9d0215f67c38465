#pragma once

union SDL_Event;
struct PcSettings;

// The frame loop's window filter: focus and the mix, display changes and removals, and
// resizes (saved later by the frame pacing). True only for the full-screen toggle keys
// (F11, Alt+Return), which it uses up after switching the window mode.
bool window_frame_check(PcSettings& settings, const SDL_Event& event);
