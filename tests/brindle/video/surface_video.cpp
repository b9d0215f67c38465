/*
 * Sets up video on a hidden window whose picture is drawn by a software renderer into a surface in
 * memory. Construction stops at the first step that fails and leaves the attached flag false, so
 * callers must check ok() before using the object.
 */
#include "brindle/video/surface_video.h"

#include <SDL3/SDL_init.h>

#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_settings.h"

namespace brindle_test {

SurfaceVideo::SurfaceVideo(BrindleContext& context, int window_width, int window_height, int target_width,
                           int target_height)
    : context_(context)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !SDL_InitSubSystem(SDL_INIT_VIDEO))
        return;
    window_ = SDL_CreateWindow("surface video", window_width, window_height, SDL_WINDOW_HIDDEN);
    surface_ = SDL_CreateSurface(window_width, window_height, SDL_PIXELFORMAT_RGBA32);
    if (window_ == nullptr || surface_ == nullptr)
        return;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr)
        return;
    if (!attach_host_renderer(context, window_, renderer_, target_width, target_height))
        return;
    // Attaching applies the stored video settings; these sizes are applied after it.
    SettingsStore& store = context.settings.top_level;
    // The settings are only stored here; the call that follows makes them take effect.
    store.set_int("brindle.video.match_render_to_window", 0);
    store.set_string("brindle.video.window_resolution",
                     std::to_string(window_width) + "x" + std::to_string(window_height));
    store.set_string("brindle.video.render_resolution",
                     std::to_string(target_width) + "x" + std::to_string(target_height));
    apply_video_settings(context, false);
    attached_ = true;
}

// Runs after a partial construction too, hence the null checks. The context lets go of its video
// first, while the renderer it was given still exists, and the renderer goes before the surface it
// draws into.
SurfaceVideo::~SurfaceVideo()
{
    destroy_video(context_);
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr)
        SDL_DestroySurface(surface_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
}

} // namespace brindle_test
