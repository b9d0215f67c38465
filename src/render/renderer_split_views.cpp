#include "render/renderer_split_views.h"

#include <algorithm>

#include "render/renderer.h"

void renderer_set_split_views(Renderer& renderer, const float (*frames)[4], const float (*fills)[4],
                              int count)
{
    SplitViews& split = renderer.split_views;
    split = SplitViews{};
    split.count = std::clamp(count, 0, SplitViews::kMaxViews);
    for (int v = 0; v < split.count; ++v) {
        std::copy(frames[v], frames[v] + 4, split.frames[v]);
        std::copy(fills[v], fills[v] + 4, split.fills[v]);
    }
}
