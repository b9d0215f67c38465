/*
 * Chooses the exclusive fullscreen mode SDL keeps for a window and reports the value that took
 * effect. The public entry parses the requested text, looks for an equal mode on the window's
 * display and otherwise takes the desktop mode. Callers get the requested text from
 * display_mode_setting_helper.
 */
#include "brindle/video/fullscreen_display_mode.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_stdinc.h>

#include <cstdio>

#include "brindle/core/brindle_context.h"
#include "brindle/video/display_mode_text.h"

namespace {

constexpr const char* kDesktopValue = "desktop";

bool apply_desktop_mode(SDL_Window* window, std::string& applied)
{
    // A null mode tells SDL3 to use borderless fullscreen at the desktop's own resolution.
    if (!SDL_SetWindowFullscreenMode(window, nullptr)) {
        SDL_Log("Failed to set desktop fullscreen mode: %s", SDL_GetError());
        return false;
    }
    applied = kDesktopValue;
    return true;
}

// The first listed mode of exactly that size and refresh fraction, set on the window.
bool apply_listed_mode(SDL_Window* window, const ParsedDisplayMode& wanted)
{
    int count = 0;
    SDL_DisplayMode** modes = SDL_GetFullscreenDisplayModes(display_of_window(window), &count);
    if (modes == nullptr)
        return false;
    bool set = false;
    for (int i = 0; i < count; ++i) {
        const SDL_DisplayMode& mode = *modes[i];
        // The refresh rate is compared as a fraction, so a near rate does not match.
        if (mode.w == wanted.width && mode.h == wanted.height && refresh_fraction(mode) == wanted.refresh) {
            set = SDL_SetWindowFullscreenMode(window, &mode);
            break;
        }
    }
    // SDL hands out the list as one allocation, so a single free releases the modes too. `mode`
    // points into it, which is why the search breaks out instead of returning early.
    SDL_free(modes);
    return set;
}

} // namespace

SDL_DisplayID display_of_window(SDL_Window* window)
{
    const SDL_DisplayID display = SDL_GetDisplayForWindow(window);
    // SDL uses 0 as the invalid display id.
    return display != 0 ? display : SDL_GetPrimaryDisplay();
}

std::string display_mode_setting_helper(const BrindleContext& context)
{
    const SettingValue* value = context.settings.top_level.find("brindle.video.fullscreen_display_mode");
    if (value == nullptr || value->kind() != SettingValueKind::String)
        return kDesktopValue;
    const std::string& text = std::get<std::string>(value->value);
    return text.empty() ? std::string(kDesktopValue) : text;
}

bool apply_fullscreen_display_mode(SDL_Window* window, const std::string& value, std::string& applied)
{
    if (window == nullptr)
        return false;
    if (value.empty() || value == kDesktopValue)
        return apply_desktop_mode(window, applied);
    const ParsedDisplayMode wanted = parse_display_mode_value(value);
    if (!wanted.valid) {
        SDL_Log("Invalid fullscreen display mode '%s'; using desktop default.", value.c_str());
        return apply_desktop_mode(window, applied);
    }
    // `applied` is written only once a mode was accepted, so a refusal leaves the caller's text
    // unchanged.
    if (apply_listed_mode(window, wanted)) {
        applied = value;
        return true;
    }
    SDL_Log("Fullscreen display mode '%s' is unavailable; using desktop default.", value.c_str());
    return apply_desktop_mode(window, applied);
}
