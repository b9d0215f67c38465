/*
 * Copies the scene's per-frame settings into the layout the renderer takes, packing the fog into
 * one vector array and the gamma ramps into one flat table.
 */
#include "battle/scene/frame_params_from_settings.h"

#include <algorithm>

#include "battle/scene/frame_settings.h"
#include "render/frame_params.h"

void frame_params_from_settings(const FrameSettings& settings, FrameParams& params)
{
    for (int i = 0; i < 4; ++i)
        params.frame_vectors[i] = settings.fog_colour[i];
    params.frame_vectors[4] = settings.fog_start;
    params.frame_vectors[5] = settings.fog_end;
    params.frame_vectors[6] = settings.fog_density;
    params.frame_vectors[7] = settings.fog_mode;
    for (int i = 0; i < 3; ++i)
        params.clear_colour[i] = settings.backdrop[i];
    params.clear_colour[3] = settings.backdrop_alpha;
    for (int i = 0; i < 4; ++i)
        params.scene_rect[i] = settings.single_view_rect[i];
    params.view_count = std::clamp(settings.view_count, 0, kFrameMaxViews);
    // All view entries are copied, including those past view_count.
    for (int v = 0; v < kFrameMaxViews; ++v) {
        const FrameSettings::View& from = settings.views[v];
        FrameView& to = params.views[v];
        for (int i = 0; i < 4; ++i)
            to.rect[i] = from.rect[i];
        // Negative values become 0 before the cast; -1 would otherwise turn into 4294967295
        // commands.
        to.first = std::uint32_t(std::max(from.first_command, 0));
        to.count = std::uint32_t(std::max(from.command_count, 0));
    }
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            params.colour_ramps[std::size_t(c * 256 + i)] = settings.gamma_ramps[c][i];
}
