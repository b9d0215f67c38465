#include "render/renderer_settings.h"

#include <SDL3/SDL_log.h>

#include "render/renderer.h"

void renderer_apply_settings(Renderer& renderer, const VideoOptions& options)
{
    if (options.vsync != renderer.video.vsync || options.render_scale != renderer.video.render_scale)
        renderer.swapchain_stale = true;
    if (options.anisotropy != renderer.video.anisotropy)
        renderer.samplers_stale = true;
    renderer.video = options;
}

void perf_first_frame(Renderer& renderer, std::uint64_t frame_start_ns)
{
    FrameTimes& times = renderer.frame_times;
    if (!times.first_logged) {
        times.first_logged = true;
        SDL_Log("load: start to the first frame in %.1f ms", double(frame_start_ns) / 1e6);
    } else if (frame_start_ns >= times.last_start_ns) {
        if (times.ms.size() >= kFrameTimesKept)
            times.ms.erase(times.ms.begin(), times.ms.begin() + kFrameTimesKept / 2);
        times.ms.push_back(float(double(frame_start_ns - times.last_start_ns) / 1e6));
    }
    times.last_start_ns = frame_start_ns;
}
