/*
 * Runs a screen fade as a small state machine held in the Ui. ui_begin_fade starts the fade out,
 * ui_fade_step carries it to the covered phase and holds it there, and ui_fade_second_half must be
 * called to start the way back. Each step computes the opacity, may change the phase, queues the
 * quad and only then counts time down, so a fade's first step shows its starting value.
 */
#include "ui/widgets/ui_fade.h"

#include <cmath>

#include "ui/sprites/sprite_flags.h"
#include "ui/sprites/texture_keys.h"
#include "ui/ui.h"
#include "ui/ui_cadence.h"

namespace {

constexpr std::uint32_t kFadeFlags = kSpriteWholeScreen | kSpriteCentreOnSource;

// A time of 0 would divide by zero and one that is not a number would never run out, so
// both stand for one tick.
float fade_length(float time)
{
    return time == 0.0f || std::isnan(time) ? 1.0f : time;
}

void queue_fade_quad(Ui& ui, float a)
{
    const std::vector<SheetImage>& list = ui.sheets.images;
    if (std::size_t(kFadeTexture) >= list.size())
        return;
    const SheetImage& image = list[std::size_t(kFadeTexture)];
    const float w = image.rect[2] - image.rect[0];
    const float h = image.rect[3] - image.rect[1];
    const float tw = std::trunc(w);
    const float th = std::trunc(h);
    SpriteQuad quad;
    quad.key = kSpriteKeyBase + kFadeTexture;
    quad.src_x1 = tw;
    quad.src_y1 = th;
    quad.sheet_w = w;
    quad.sheet_h = h;
    quad.x = -32.0f;
    quad.y = -32.0f;
    // A 32 by 32 texture is stretched to 704 by 544, reaching from -32 to 672 across and 512 down.
    quad.w = 22.0f * tw;
    quad.h = 17.0f * th;
    // The opacity goes in the top byte, above the fade colour: 0.5 gives 127, or 0x7F.
    quad.color = (std::uint32_t(a * 255.0f) << 24) | (ui.fade_colour & 0xFFFFFFu);
    quad.alpha = 1.0f;
    quad.blend = kBlendTop;
    quad.centre_x = 11.0f * w;
    quad.centre_y = 8.5f * h;
    quad.flags = kFadeFlags | (ui.overlay ? kSpriteOverlay : 0u);
    quad.view = ui.view;
    ui.draw_list.push_back(quad);
}

} // namespace

bool ui_begin_fade(Ui& ui, std::uint32_t colour, float time)
{
    if (ui.fade_phase != kFadeNone)
        return false;
    ui.fade_colour = colour;
    ui.fade_phase = kFadeOut;
    // A time of 0 stays 0 here while the duration becomes 1, so the first step already covers the
    // screen and ends the phase.
    ui.fade_time = std::isnan(time) ? 1.0f : time;
    ui.fade_duration = fade_length(time);
    return true;
}

bool ui_fade_second_half(Ui& ui, float time)
{
    if (ui.fade_phase != kFadeCovered)
        return false;
    ui.fade_phase = kFadeIn;
    ui.fade_time = std::isnan(time) ? 1.0f : time;
    ui.fade_duration = fade_length(time);
    return true;
}

void ui_fade_step(Ui& ui)
{
    bool due = false;
    float a = 0.0f;
    if (ui.fade_phase == kFadeCovered) {
        a = 1.0f;
        due = true;
    } else if (ui.fade_phase == kFadeOut || ui.fade_phase == kFadeIn) {
        const float part = ui.fade_time / ui.fade_duration;
        a = ui.fade_phase == kFadeOut ? 1.0f - part : part;
        if (ui.fade_time <= 0.0f)
            ui.fade_phase = ui.fade_phase == kFadeOut ? kFadeCovered : kFadeNone;
        // Time can run past 0: 5 ticks at 2 a step go 5, 3, 1, -1. Fading out then gives 1.2, cut
        // to 1 below; fading in gives -0.2, and no quad is queued.
        due = a >= 0.0f;
        a = a > 1.0f ? 1.0f : a;
    }
    if (due)
        queue_fade_quad(ui, a);
    if (ui.fade_time > 0.0f)
        ui.fade_time -= float(ui_cadence_ticks(ui.cadence));
}
