/*
 * Keeps the split-screen rectangles on the renderer's sprite batcher and works out how a 640 x 480
 * frame lies on the target. renderer_set_views writes the shared state, and the getters read it
 * back, falling back to defaults until it has run. Placement is computed afresh on each call from
 * the current target size and settings.
 */
#include "render/renderer_views.h"

#include <algorithm>
#include <memory>

#include "render/renderer.h"
#include "render/sprite_batcher.h"

namespace {

constexpr float kViewSafeArea[4] = {32.0f, 16.0f, 576.0f, 448.0f};

const SpriteBatcher* batcher_of(const Renderer& renderer)
{
    return renderer.sprites.get();
}

} // namespace

void renderer_set_views(Renderer& renderer, const float (*view_rects)[4], const float (*widen_rects)[4],
                        int n)
{
    std::unique_ptr<SpriteBatcher>& batcher = renderer.sprites;
    if (!batcher)
        batcher = std::make_unique<SpriteBatcher>();
    // Cleared first, so a view whose array is null, or a slot past the count, holds zeros and not
    // the rectangles of an earlier call.
    std::fill(&batcher->view_rects[0][0], &batcher->view_rects[0][0] + 4 * SpriteBatcher::kMaxViews, 0.0f);
    std::fill(&batcher->widen_rects[0][0], &batcher->widen_rects[0][0] + 4 * SpriteBatcher::kMaxViews, 0.0f);
    batcher->view_count = std::clamp(n, 0, SpriteBatcher::kMaxViews);
    for (int v = 0; v < batcher->view_count; ++v) {
        if (view_rects != nullptr)
            std::copy(view_rects[v], view_rects[v] + 4, batcher->view_rects[v]);
        if (widen_rects != nullptr)
            std::copy(widen_rects[v], widen_rects[v] + 4, batcher->widen_rects[v]);
    }
}

// An unstarted renderer draws no views, so it counts none, whatever its batcher holds.
int renderer_view_count(const Renderer& renderer)
{
    const SpriteBatcher* batcher = batcher_of(renderer);
    return renderer.core && batcher != nullptr ? batcher->view_count : 0;
}

// The pointer can lead into the batcher, whose numbers change with the next renderer_set_views.
const float* renderer_view_rect(const Renderer& renderer, int i)
{
    const SpriteBatcher* batcher = batcher_of(renderer);
    if (batcher == nullptr || i < 0 || i >= batcher->view_count)
        return kViewSafeArea;
    return batcher->view_rects[i];
}

ViewParams renderer_view_params(const Renderer& renderer, int view)
{
    // A target without size counts as 1, which keeps the scale above zero for the divisions below.
    const float w = renderer.target_width > 0 ? float(renderer.target_width) : 1.0f;
    const float h = renderer.target_height > 0 ? float(renderer.target_height) : 1.0f;
    ViewParams out;
    out.scale = std::min(h / 480.0f, w / 640.0f);
    out.offset_x = (w - 640.0f * out.scale) / 2.0f;
    out.offset_y = (h - 480.0f * out.scale) / 2.0f;
    if (renderer.settings.fit_43 != 0)
        return out;
    const SpriteBatcher* batcher = batcher_of(renderer);
    float widen_w = 640.0f;
    float centre = 320.0f;
    if (batcher != nullptr && view >= 0 && view < batcher->view_count) {
        const float* rect = batcher->widen_rects[view];
        widen_w = rect[2];
        centre = rect[0] + rect[2] / 2.0f;
    }
    const float s = out.scale;
    // In base units: on 1920 x 1080 the scale is 2.25 and offset_x 240, so a widening rectangle at
    // x 0 of width 320 gains (960 - 720) * 0.5 / 2.25 = 53.3 on either side, and its centre moves
    // by (480 - 600) / 2.25 = -53.3.
    out.widen = std::max(0.0f, (w * widen_w / 640.0f - widen_w * s) * 0.5f / s);
    out.centre_shift = (w * centre / 640.0f - (centre * s + out.offset_x)) / s;
    out.hud_shift = float(std::clamp(renderer.settings.hud_width, 0, 100)) * out.widen / 100.0f;
    return out;
}
