/*
 * Turns SDL events into changes of the stored window settings and hands the work to the pc_window
 * functions. The toggle keys flip the mode, save it and then apply it; a changed display is saved
 * at once, while a resize only marks a save as pending.
 */
#include "pc/window/window_frame.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_timer.h>
#include <SDL3/SDL_video.h>

#include "pc/settings/pc_settings.h"
#include "pc/window/pc_window.h"

namespace {

bool is_fullscreen_toggle(const SDL_KeyboardEvent& key)
{
    // Auto-repeat is dropped, or holding the key would flip the mode again and again.
    if (key.repeat)
        return false;
    if (key.scancode == SDL_SCANCODE_F11)
        return true;
    return key.scancode == SDL_SCANCODE_RETURN && (key.mod & (SDL_KMOD_LALT | SDL_KMOD_RALT)) != 0;
}

void note_resize(PcSettings& settings, const SDL_WindowEvent& event)
{
    PcSettingsValues& v = settings.values;
    if (settings.window == nullptr || v.window_mode != 0)
        return;
    // Sizes taken while full screen or maximized are not stored, so the last ordinary size
    // survives.
    if ((SDL_GetWindowFlags(settings.window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0)
        return;
    const int w = event.data1;
    const int h = event.data2;
    // A stored 0 stands for the start-up size, so an event reporting that size leaves the 0 in
    // place.
    const int stored_w = v.window_width > 0 ? v.window_width : settings.startup_width;
    const int stored_h = v.window_height > 0 ? v.window_height : settings.startup_height;
    if (w <= 0 || h <= 0 || (w == stored_w && h == stored_h))
        return;
    v.window_width = w;
    v.window_height = h;
    // Each new size restarts this time stamp.
    settings.pending_save_ns = SDL_GetTicksNS();
}

} // namespace

bool window_frame_check(PcSettings& settings, const SDL_Event& event)
{
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        if (!is_fullscreen_toggle(event.key))
            return false;
        // Every non-zero mode goes to 0, and 0 goes to 1.
        settings.values.window_mode = settings.values.window_mode == 0 ? 1 : 0;
        save_pc_settings(settings);
        apply_window_settings(settings, true);
        return true;
    case SDL_EVENT_WINDOW_FOCUS_LOST:
        set_window_focus(settings, false);
        return false;
    case SDL_EVENT_WINDOW_FOCUS_GAINED:
        set_window_focus(settings, true);
        return false;
    case SDL_EVENT_WINDOW_DISPLAY_CHANGED:
        if (remember_window_display(settings))
            save_pc_settings(settings);
        return false;
    case SDL_EVENT_DISPLAY_REMOVED:
        if (settings.values.window_mode != 0)
            apply_window_mode(settings);
        return false;
    case SDL_EVENT_WINDOW_RESIZED:
        note_resize(settings, event.window);
        return false;
    default:
        return false;
    }
}
