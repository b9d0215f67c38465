#include "brindle/brindle_video.h"

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/video/frame_end.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_settings.h"

bool brindle_attach_window(BrindleHandle* handle, SDL_Window* window, SDL_Renderer* renderer,
                           std::int32_t width, std::int32_t height)
{
    return attach_host_renderer(brindle_context(handle), window, renderer, width, height);
}

bool brindle_create_window(BrindleHandle* handle)
{
    return create_own_window(brindle_context(handle));
}

BrindleVideoInfo brindle_video_info(BrindleHandle* handle)
{
    BrindleContext& context = brindle_context(handle);
    VideoState* video = context.video();
    if (video == nullptr)
        return {};
    if (video->window != nullptr) {
        int w = 0;
        int h = 0;
        if (SDL_GetWindowSize(video->window, &w, &h) && w > 0 && h > 0) {
            video->window_width = w;
            video->window_height = h;
        }
    }
    sync_render_to_window(context);
    return {1,
            video->window,
            video->renderer,
            video->target,
            video->window_width,
            video->window_height,
            video->target_width,
            video->target_height};
}

bool brindle_composite_frame(BrindleHandle* handle)
{
    return composite_render_target(brindle_context(handle));
}

void brindle_present(BrindleHandle* handle)
{
    present_frame(brindle_context(handle));
}

void brindle_draw_notifications(BrindleHandle* handle, SDL_Renderer* renderer, std::int32_t width)
{
    draw_notifications(brindle_context(handle), renderer, width);
}
