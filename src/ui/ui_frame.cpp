#include "ui/ui_frame.h"

#include "render/perf_state.h"
#include "render/renderer.h"
#include "render/renderer_sprites.h"
#include "ui/ui.h"
#include "ui/ui_images.h"

bool ui_load(Ui& ui, Renderer& renderer, PackLibrary& packs, Audio* audio, const LaunchOptions& options,
             std::string& error)
{
    // The image list, font, sheets, anchors and texture sets come with the rest of the load;
    // for now the file index is built, so the table readers find their files in the packs.
    (void)audio;
    (void)options;
    (void)error;
    ui.packs = &packs;
    ui.renderer = &renderer;
    ui_build_file_index(ui, packs);
    return true;
}

void ui_begin_frame(Ui& ui)
{
    ui.sprites.clear();
    ui.requests.clear();
    ui.model_draws.clear();
    ui.models_drawn = false;
}

void ui_draw_frame(Ui& ui)
{
    if (ui.renderer == nullptr)
        return;
    const std::uint64_t start = perf_now_ns();
    // The handed-over copy moves with the screen adjust; the Ui's own list stays as drawn, since
    // the frame loop hands parts of it over again.
    std::vector<SpriteQuad> placed = ui.sprites;
    const float dx = float(ui.screen_offset_x);
    const float dy = float(ui.screen_offset_y);
    if (dx != 0.0f || dy != 0.0f) {
        for (SpriteQuad& quad : placed) {
            if (quad.blend == kSpriteTopLayer || (quad.flags & kSpriteFullWindow) != 0)
                continue;
            quad.x += dx;
            quad.y += dy;
        }
    }
    renderer_set_sprites(*ui.renderer, placed, ui.slots);
    ui.renderer->frame_offset[0] = ui.screen_offset_x;
    ui.renderer->frame_offset[1] = ui.screen_offset_y;
    perf_add_span(kPerfSpanUi, perf_now_ns() - start);
}
