/*
 * Tracks focus and flips full screen from window events, and holds each frame to a minimum length
 * by sleeping off what is left of its time budget.
 */
#include "pc/window_frame.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_video.h>

#include "pc/pc_settings.h"

namespace {

constexpr std::uint64_t kNsPerSecond = 1000000000ull;

bool is_fullscreen_toggle(const SDL_KeyboardEvent& key)
{
    // A held key counts once.
    if (key.repeat)
        return false;
    if (key.key == SDLK_F11)
        return true;
    return (key.key == SDLK_RETURN || key.key == SDLK_KP_ENTER) && (key.mod & SDL_KMOD_ALT) != 0;
}

} // namespace

bool window_frame_check(PcSettings& settings, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
        settings.has_focus = true;
        return false;
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        settings.has_focus = false;
        return false;
    case SDL_EVENT_KEY_DOWN:
        if (!is_fullscreen_toggle(event.key))
            return false;
        if (settings.window != nullptr) {
            // The window's own flag decides the direction, so no separate state has to be kept in
            // step.
            const bool fullscreen = (SDL_GetWindowFlags(settings.window) & SDL_WINDOW_FULLSCREEN) != 0;
            SDL_SetWindowFullscreen(settings.window, !fullscreen);
        }
        return true;
    default:
        return false;
    }
}

void frame_limit_wait(PcSettings& settings, std::uint64_t frame_start_ns, bool capture_run,
                      bool menu_or_paused)
{
    (void)menu_or_paused;
    if (capture_run)
        return;
    // A cap of 60 gives 16,666,666 ns; zero or a negative cap gives 2 ms, or 500 frames a second.
    const std::uint64_t budget =
        settings.frame_cap > 0 ? kNsPerSecond / std::uint64_t(settings.frame_cap) : kNsPerSecond / 500;
    const std::uint64_t spent = SDL_GetTicksNS() - frame_start_ns;
    // The test also keeps the unsigned subtraction from wrapping after a slow frame.
    if (spent < budget)
        SDL_DelayNS(budget - spent);
}
