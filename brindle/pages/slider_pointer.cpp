#include "brindle/pages/slider_pointer.h"

#include <cstdio>

#include "brindle/pages/page_actions.h"
#include "brindle/pages/widget_lookup.h"
#include "brindle/pages/widget_placement.h"

bool set_slider_from_pointer(PageUiState& ui, PageContext& context, const Widget& widget, bool remember_drag,
                             bool hand_over, float x)
{
    const UiLayoutRect* rect = widget_rect(ui, widget.id);
    if (rect == nullptr)
        return false;
    const SliderRowLayout row = layout_slider_row(widget, *rect);
    const float length = row.track_x1 - row.track_x0;
    if (length <= 1.0f)
        return false;
    const float t = (x - row.track_x0) / length;
    // The ends are the range's own values, not a rounding away from them.
    float value = widget.min_value + (widget.max_value - widget.min_value) * t;
    if (!(t > 0.0f))
        value = widget.min_value;
    else if (t >= 1.0f)
        value = widget.max_value;
    const std::uint32_t id = widget.id;
    if (hand_over) {
        if (widget.on_activate.empty())
            return false;
        const PageAction action = widget.on_activate;
        ui.slider_value_pending = 1;
        ui.slider_value_final = 1;
        ui.slider_value = value;
        bool stack_changed = false;
        run_page_action(ui, action, context, stack_changed);
        ui.slider_value_pending = 0;
        ui.slider_value_final = 0;
        if (remember_drag)
            ui.drag_widget = id;
        return true;
    }
    if (widget.value_ptr == nullptr)
        return false;
    *widget.value_ptr = value;
    if (widget.edit_text != nullptr && !ui.editing) {
        char text[64];
        const float shown = value * widget.value_scale + widget.value_offset;
        if (widget.value_decimals > 0)
            std::snprintf(text, sizeof text, "%.*f", static_cast<int>(widget.value_decimals), shown);
        else
            std::snprintf(text, sizeof text, "%.0f", shown);
        *widget.edit_text = text;
    }
    if (remember_drag)
        ui.drag_widget = id;
    return true;
}
