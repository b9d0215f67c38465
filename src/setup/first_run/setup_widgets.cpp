/*
 * Draws the setup window's two widgets, the progress bar and the button, as rounded boxes laid
 * over each other. Both take their state as arguments and keep none. Their stripes and labels go
 * on last, over the fills.
 */
#include "setup/first_run/setup_widgets.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "setup/first_run/setup_canvas.h"
#include "setup/first_run/setup_shapes.h"

namespace {

constexpr std::uint32_t kWidgetWell = setup_rgba(4, 10, 34, 255);
constexpr std::uint32_t kWidgetFocusedRim = setup_rgba(40, 30, 0, 255);
constexpr std::uint32_t kWidgetFace = setup_rgba(14, 14, 18, 255);
constexpr float kWidgetStripeStep = 16.0f;
constexpr float kWidgetStripeWidth = 3.0f;

} // namespace

float progress_fill_width(int progress, float width)
{
    const int p = std::clamp(progress, 0, 1000);
    // The fill has a 6-unit margin on both sides: 500 in a bar 816 wide gives 500 * 804 / 1000 =
    // 402.
    return float(p) * (width - 12.0f) / 1000.0f;
}

void draw_progress_bar(SetupCanvas& canvas, int progress, float x, float y, float width, float height)
{
    fill_round_rect(canvas, kSetupWhite, x, y, width, height, 8.0f);
    fill_round_rect(canvas, kWidgetWell, x + 3.0f, y + 3.0f, width - 6.0f, height - 6.0f, 5.0f);
    const float fill = progress_fill_width(progress, width);
    // A sliver of 2 units or less is left out: at width 816 the fill starts to show at progress 3,
    // with 2.4 units.
    if (!(fill > 2.0f))
        return;
    fill_accent_round_rect(canvas, x + 6.0f, y + 6.0f, fill, height - 12.0f, 4.0f);
    // Set after the accent fill and valid for all the stripes, which are translucent only while
    // blending is on.
    SDL_SetRenderDrawColor(canvas.renderer, 120, 80, 0, 160);
    for (float s = x + 20.0f; s < x + 6.0f + fill; s += kWidgetStripeStep) {
        const SDL_FRect stripe{s, y + 6.0f, kWidgetStripeWidth, height - 12.0f};
        SDL_RenderFillRect(canvas.renderer, &stripe);
    }
}

void draw_setup_button(SetupCanvas& canvas, const std::string& label, bool focused, float x, float y,
                       float width, float height)
{
    // The label's colour below must contrast with the face chosen here: black on the accent,
    // accent on the dark face.
    if (focused) {
        fill_round_rect(canvas, kWidgetFocusedRim, x, y, width, height, 14.0f);
        fill_accent_round_rect(canvas, x + 4.0f, y + 4.0f, width - 8.0f, height - 8.0f, 10.0f);
    } else {
        fill_round_rect(canvas, kSetupWhite, x, y, width, height, 14.0f);
        fill_round_rect(canvas, kWidgetFace, x + 4.0f, y + 4.0f, width - 8.0f, height - 8.0f, 10.0f);
    }
    TTF_Font* font = canvas.fonts[kSetupFontButton].get();
    // The font's height is divided by canvas.scale to bring it to layout units before centring;
    // without a font the label starts at half height.
    const float line = font != nullptr ? float(TTF_GetFontHeight(font)) : 0.0f;
    draw_setup_text(canvas, kSetupFontButton, label, focused ? kSetupBlack : kSetupAccent, kSetupAlignCentre,
                    x + width / 2.0f, y + (height - line / canvas.scale) / 2.0f, 0.0f);
}
