#include "brindle/pages/focus_marker.h"

#include <algorithm>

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
    const float k = std::clamp(kFocusMarkerSpeed * dt, 0.0f, 1.0f);
    ui.marker_time += dt;
    for (std::size_t i = 0; i < ui.marker_from.size(); ++i)
        ui.marker_from[i] += (ui.marker_to[i] - ui.marker_from[i]) * k;
}
