#include <cmath>

#include "brindle/api/brindle_debug_ui.h"
#include "brindle/core/brindle_context.h"
#include "brindle/debug_ui/debug_hud.h"
#include "brindle/layouts/layout_overlay.h"
#include "brindle/layouts/layout_runtime.h"
#include "brindle/video/video_state.h"

namespace {

// Toward zero, saturated, NaN as 0: the composite rectangle's sides as whole pixels.
std::int32_t debug_ui_truncated(float side)
{
    if (std::isnan(side))
        return 0;
    if (side >= 2147483520.0f)
        return 2147483520;
    if (side <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(side);
}

} // namespace

void brindle_update_layouts(BrindleHandle* handle, float dt)
{
    BrindleContext& context = brindle_context(handle);
    context.frame_dt = dt;
    select_ui_layout(context, dt);
    debug_hud_keys();
}

void brindle_draw_debug(BrindleHandle* handle, SDL_Renderer* renderer, std::int32_t width,
                        std::int32_t height)
{
    BrindleContext& context = brindle_context(handle);
    if (layout_editor_enabled(context)) {
        if (const VideoState* video = context.video()) {
            const SDL_FRect& rect = video->composite_rect;
            draw_layout_overlay(context, renderer, debug_ui_truncated(rect.w), debug_ui_truncated(rect.h),
                                rect.x, rect.y);
        } else {
            draw_layout_overlay(context, renderer, width, height, 0.0f, 0.0f);
        }
    }
    draw_debug_hud(context);
}

void brindle_reset_debug_ui(BrindleHandle* handle)
{
    layout_editor_reset(brindle_context(handle));
    debug_hud_reset();
}
