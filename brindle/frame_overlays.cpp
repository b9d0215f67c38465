/*
 * Draws the overlays one after another on the same renderer, so a later one covers an earlier one
 * where they overlap, with the ImGui draw data last.
 */
#include "brindle/frame_overlays.h"

#include "brindle/core/brindle_context.h"
#include "brindle/debug_ui/debug_hud.h"
#include "brindle/debug_ui/imgui_layer.h"
#include "brindle/input/input_devices_overlay.h"
#include "brindle/layouts/layout_overlay.h"
#include "brindle/layouts/layout_runtime.h"
#include "brindle/video/frame_end.h"
#include "brindle/video/video_state.h"

void draw_frame_overlays(BrindleContext& context, SDL_Renderer* renderer)
{
    const VideoState* video = context.video();
    // The overlay needs the composite rectangle for its size and offset, so without a video state
    // it is skipped while the others still draw.
    if (video != nullptr && layout_editor_enabled(context)) {
        const SDL_FRect& rect = video->composite_rect;
        draw_layout_overlay(context, renderer, frame_end_side(rect.w), frame_end_side(rect.h), rect.x,
                            rect.y);
    }
    if (context.input_devices.show_overlay)
        draw_input_devices_overlay(context, renderer, frame_end_text);
    draw_debug_hud(context);
    imgui_layer_render();
}
