/*
 * Creates, takes over and tears down the video state of a context. Video starts either with the
 * framework's own window and renderer or with a host's pair, and both paths then load the font,
 * build the settings schema and apply the stored settings. The ownership flags decide what is
 * destroyed later. Teardown goes from dependent to owner: cached textures and target, then
 * renderer, then window.
 */
#include "brindle/video/video_lifecycle.h"

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_log.h>
#include <SDL3/SDL_stdinc.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/settings/framework_settings_schema.h"
#include "brindle/video/sprite_cache.h"
#include "brindle/video/text_texture_cache.h"
#include "brindle/video/ui_font.h"
#include "brindle/video/video_settings.h"
#include "brindle/video/video_subsystem.h"

namespace {

std::string environment(const char* name)
{
    const char* value = SDL_getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The driver named by SDL_VIDEODRIVER (else SDL's own choice), then x11 when there is
// an X display, then wayland when there is a Wayland display.
bool start_video_driver()
{
    const std::string display = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    const std::string named = environment("SDL_VIDEODRIVER");
    // Each further driver is tried only after the one before it failed.
    if (init_video_subsystem(named.empty() ? nullptr : named.c_str()))
        return true;
    if (!display.empty() && init_video_subsystem("x11"))
        return true;
    return !wayland.empty() && init_video_subsystem("wayland");
}

SDL_Renderer* create_renderer(SDL_Window* window)
{
    // A null name lets SDL choose the renderer; the software renderer is the last resort.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, nullptr);
    if (renderer != nullptr)
        return renderer;
    SDL_Log("SDL_CreateRenderer failed: %s", SDL_GetError());
    return SDL_CreateRenderer(window, "software");
}

void release_target(VideoState& video)
{
    if (video.target != nullptr)
        SDL_DestroyTexture(video.target);
    // Cleared so that create_render_target does not destroy the same texture again.
    video.target = nullptr;
}

// Textures belong to their renderer, so the text, sprite and target textures must go before it is
// destroyed. The null left behind keeps later code from using it.
void release_renderer(VideoState& video)
{
    text_texture_cache().forget_renderer(video.renderer);
    clear_texture_cache(video);
    release_target(video);
    SDL_DestroyRenderer(video.renderer);
    video.renderer = nullptr;
}

// Works at any stage of creation, since destroy_video checks which parts exist.
bool fail_creation(BrindleContext& context)
{
    destroy_video(context);
    return false;
}

} // namespace

bool create_own_window(BrindleContext& context)
{
    if (context.video() != nullptr)
        return true;
    // Installed before anything can fail, so that fail_creation finds the partial state and the
    // context methods called below see this video. The ownership flags are not set on this path,
    // which relies on their defaults in VideoState.
    context.video_state = std::make_unique<VideoState>();
    VideoState& video = *context.video_state;
    const BrindleStartConfig& config = context.config;
    const std::string title = config.app_name.empty() ? std::string("Brindle") : config.app_name;
    video.window_width = std::max(config.window_width, kMinVideoSide);
    video.window_height = std::max(config.window_height, kMinVideoSide);
    if (!start_video_driver())
        return fail_creation(context);
    SDL_WindowFlags flags = 0;
    if (config.utility_window)
        flags |= SDL_WINDOW_UTILITY;
    if (config.always_on_top)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    video.window = SDL_CreateWindow(title.c_str(), video.window_width, video.window_height, flags);
    if (video.window == nullptr) {
        const char* error = SDL_GetError();
        SDL_Log("SDL_CreateWindow failed: %s",
                error == nullptr || error[0] == '\0' ? "(no error text)" : error);
        return fail_creation(context);
    }
    SDL_SetWindowPosition(video.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (config.always_on_top)
        SDL_SetWindowAlwaysOnTop(video.window, true);
    video.renderer = create_renderer(video.window);
    if (video.renderer == nullptr)
        return fail_creation(context);
    const char* driver = SDL_GetCurrentVideoDriver();
    std::printf("SDL video driver: %s\n", driver == nullptr ? "(none)" : driver);
    load_ui_fonts(video, std::string());
    // Needs the renderer made above. This is the starting size; the stored settings applied below
    // may replace the target.
    context.create_render_target(config.render_width, config.render_height);
    build_framework_settings_schema(context);
    apply_video_settings(context, config.manage_window_mode);
    return true;
}

bool attach_host_renderer(BrindleContext& context, SDL_Window* window, SDL_Renderer* renderer,
                          std::int32_t render_width, std::int32_t render_height)
{
    // Checked before anything is released, so a refused call leaves the existing video as it was.
    if (window == nullptr || renderer == nullptr)
        return false;
    // An existing VideoState is reused, not rebuilt, so its open font and modes carry over to the
    // host's renderer.
    if (VideoState* old = context.video()) {
        release_target(*old);
        // An owned renderer that is being replaced is destroyed with its textures. A previous
        // host's renderer is left alive, and its cached text is dropped. Attaching the same
        // renderer again keeps the cached text.
        if (old->owns_renderer && old->renderer != nullptr && old->renderer != renderer)
            release_renderer(*old);
        else if (old->renderer != renderer)
            text_texture_cache().forget_renderer(old->renderer);
    } else {
        context.video_state = std::make_unique<VideoState>();
    }
    VideoState& video = *context.video_state;
    // Comes after the renderer's release above, because that renderer draws to this window. A
    // window passed in again is kept.
    if (video.owns_window && video.window != nullptr && video.window != window)
        SDL_DestroyWindow(video.window);
    video.window = window;
    video.renderer = renderer;
    // From here on the host must destroy both objects itself.
    video.owns_window = false;
    video.owns_renderer = false;
    video.target_width = std::max(render_width, kMinVideoSide);
    video.target_height = std::max(render_height, kMinVideoSide);
    int ow = 0;
    int oh = 0;
    SDL_GetCurrentRenderOutputSize(renderer, &ow, &oh);
    // The size is the renderer's output in pixels. If the query fails or gives zero, 1 is used, so
    // later sizes are never zero.
    video.window_width = ow > 0 ? ow : 1;
    video.window_height = oh > 0 ? oh : 1;
    load_ui_fonts(video, std::string());
    build_framework_settings_schema(context);
    apply_video_settings(context, context.config.manage_window_mode);
    return true;
}

void destroy_video(BrindleContext& context)
{
    VideoState* video = context.video();
    if (video == nullptr)
        return;
    if (video->ui_font != nullptr) {
        // Entries are keyed by the font pointer, so they must go before the font closes; a new
        // font at the same address could otherwise match old text.
        text_texture_cache().forget_font(video->ui_font);
        TTF_CloseFont(video->ui_font);
        video->ui_font = nullptr;
    }
    text_texture_cache().forget_renderer(video->renderer);
    clear_texture_cache(*video);
    release_target(*video);
    // Host objects are only let go of, not destroyed.
    if (video->owns_renderer && video->renderer != nullptr)
        SDL_DestroyRenderer(video->renderer);
    if (video->owns_window && video->window != nullptr)
        SDL_DestroyWindow(video->window);
    // Must follow TTF_CloseFont, because fonts are not usable once the library has shut down.
    if (video->owns_window && video->started_ttf && TTF_WasInit())
        TTF_Quit();
    // Deletes the VideoState, so `video` dangles after this line.
    context.video_state.reset();
}
