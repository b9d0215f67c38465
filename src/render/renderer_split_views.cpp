/*
 * Replaces the renderer's split-view table with copies of the caller's rectangles, four floats
 * each.
 */
#include "render/renderer_split_views.h"

#include <algorithm>

#include "render/renderer.h"

void renderer_set_split_views(Renderer& renderer, const float (*frames)[4], const float (*fills)[4],
                              std::int32_t count)
{
    SplitViewTable& table = renderer.split_views;
    // Resets the whole table first, so going from four views to two leaves no old rectangles
    // behind.
    table = SplitViewTable{};
    table.count = std::clamp(count, 0, SplitViewTable::kViews);
    for (int view = 0; view < table.count; ++view) {
        std::copy(frames[view], frames[view] + 4, table.frames[view]);
        std::copy(fills[view], fills[view] + 4, table.fills[view]);
    }
}
