/*
 * Builds the choices offered for the fullscreen display mode setting from the modes SDL lists for
 * the window's display. The desktop choice is made first, and the listed modes are added behind it
 * only while a usable window exists. Both public functions take their window through the same
 * check.
 */
#include "brindle/video/fullscreen_display_mode_choices.h"

#include <SDL3/SDL_init.h>
#include <SDL3/SDL_stdinc.h>

#include <algorithm>

#include "brindle/core/brindle_context.h"
#include "brindle/video/display_mode_text.h"
#include "brindle/video/fullscreen_display_mode.h"

namespace {

SDL_Window* framework_window(const BrindleContext& context)
{
    const VideoState* video = context.video();
    // The window pointer is used only while SDL's video subsystem is running, since shutting that
    // down ends the use of its windows.
    if (video == nullptr || video->window == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return nullptr;
    return video->window;
}

} // namespace

std::string desktop_display_mode_label(const BrindleContext& context)
{
    SDL_Window* window = framework_window(context);
    if (window == nullptr)
        return {};
    const SDL_DisplayMode* mode = SDL_GetDesktopDisplayMode(display_of_window(window));
    return mode == nullptr ? std::string() : display_mode_label(*mode);
}

std::vector<SettingChoice> fullscreen_display_mode_choices(const BrindleContext& context)
{
    const std::string desktop = desktop_display_mode_label(context);
    std::vector<SettingChoice> choices{
        {"desktop", desktop.empty() ? "Desktop Default" : "Desktop Default (" + desktop + ")"}};
    SDL_Window* window = framework_window(context);
    if (window == nullptr)
        return choices;
    int count = 0;
    SDL_DisplayMode** modes = SDL_GetFullscreenDisplayModes(display_of_window(window), &count);
    if (modes == nullptr)
        return choices;
    for (int i = 0; i < count; ++i) {
        const SDL_DisplayMode& mode = *modes[i];
        if (mode.w < 1 || mode.h < 1)
            continue;
        std::string value = display_mode_value(mode);
        // Choices are told apart by value text alone: when two modes give the same text, the first
        // keeps its place and label.
        const bool offered =
            std::any_of(choices.begin(), choices.end(),
                        [&value](const SettingChoice& choice) { return choice.value == value; });
        if (!offered)
            choices.push_back({std::move(value), display_mode_label(mode)});
    }
    // Freed after the loop, because each `mode` refers into this allocation.
    SDL_free(modes);
    return choices;
}
