/*
 * Eases a marker, kept as left x, y, right x, y, toward the focused widget's sides and draws it as
 * two arrowheads. The update writes the positions and the clock in the UI state and the drawing
 * only reads them, so a new focus shows once the update has run.
 */
#include "brindle/pages/focus_marker.h"

#include <algorithm>
#include <cmath>

#include "brindle/video/colour_word.h"
#include "brindle/video/draw_2d.h"

namespace {

constexpr float kFocusMarkerGap = 28.0f;
constexpr float kFocusMarkerSpeed = 40.0f; // of the way per second

} // namespace

void update_focus_marker(PageUiState& ui, float dt)
{
    if (!ui.focus_rect_valid) {
        ui.marker_active = 0;
        return;
    }
    const UiLayoutRect& r = ui.focus_rect;
    const float mid_y = r.y + r.h / 2.0f;
    ui.marker_to = {r.x - kFocusMarkerGap, mid_y, r.x + r.w + kFocusMarkerGap, mid_y};
    if (!ui.marker_active) {
        ui.marker_active = 1;
        ui.marker_from = ui.marker_to;
    }
    // The clamp stops a long frame from overshooting: a dt of 0.01 covers 0.4 of the remaining
    // way, and from 0.025 on the marker lands on its target.
    const float k = std::clamp(kFocusMarkerSpeed * dt, 0.0f, 1.0f);
    ui.marker_time += dt;
    for (std::size_t i = 0; i < ui.marker_from.size(); ++i)
        ui.marker_from[i] += (ui.marker_to[i] - ui.marker_from[i]) * k;
}

void draw_focus_marker(const PageUiState& ui, SDL_Renderer* renderer)
{
    if (renderer == nullptr || !ui.marker_active || !ui.focus_rect_valid || !ui.focus_color_valid)
        return;
    // The bob is added only while drawing, so it never feeds back into the eased position.
    const float s = 3.0f * std::sin(6.0f * ui.marker_time);
    const PageColour c = ui.focus_color;
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    set_draw_colour(renderer, rgba_word(c.r, c.g, c.b, c.a));
    const auto arrowhead = [renderer](float tip_x, float tip_y, float back_x) {
        SDL_RenderLine(renderer, tip_x, tip_y, back_x, tip_y - 7.0f);
        SDL_RenderLine(renderer, tip_x, tip_y, back_x, tip_y + 7.0f);
        SDL_RenderLine(renderer, back_x, tip_y - 7.0f, back_x, tip_y);
        SDL_RenderLine(renderer, back_x, tip_y + 7.0f, back_x, tip_y);
    };
    const float left_tip = ui.marker_from[0] + s;
    arrowhead(left_tip, ui.marker_from[1], left_tip - 18.0f);
    const float right_tip = ui.marker_from[2] - s;
    arrowhead(right_tip, ui.marker_from[3], right_tip + 18.0f);
}
