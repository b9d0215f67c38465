/*
 * Turns layout objects and widget flags into pixel rectangles. place_page_widgets gives each
 * widget a rectangle at its own index, from the page's layout or a shared default, and records the
 * focused widget's rectangle and colour. The row functions split such a rectangle into parts for
 * rect_contains and keep no state, so equal input gives equal parts.
 */
#include "brindle/pages/widget_placement.h"

#include <algorithm>

#include "brindle/layouts/framework_layouts.h"
#include "brindle/layouts/ui_layout_edits.h"

UiLayoutRect layout_object_rect(const UiLayoutObject& object, std::int32_t width, std::int32_t height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return {object.x * w, object.y * h, object.w * w, object.h * h};
}

UiLayoutRect default_widget_rect(std::int32_t width, std::int32_t height)
{
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The height is fixed while the rest scales: 1280 by 720 gives x 384, y 216, width 512 and
    // height 60.
    return {0.3f * w, 0.3f * h, 0.4f * w, 60.0f};
}

SliderRowLayout layout_slider_row(const Widget& widget, const UiLayoutRect& rect)
{
    SliderRowLayout out;
    const float right = rect.x + rect.w;
    const float bottom = rect.y + rect.h;
    const float buttons_width = widget.has_step_buttons ? 80.0f : 0.0f;
    out.has_text_box = widget.edit_text != nullptr && widget.edit_max_len > 0;
    float box_width = 0.0f;
    if (out.has_text_box) {
        box_width = std::min(0.28f * rect.w, 120.0f);
        // The maximum keeps the box from starting less than 12 pixels inside the left edge of a
        // narrow row.
        out.text_box = {std::max(rect.x + 12.0f, right - box_width - 12.0f - buttons_width),
                        rect.y + 0.2f * rect.h, box_width, 24.0f};
    }
    out.has_step_buttons = widget.has_step_buttons != 0;
    if (out.has_step_buttons) {
        const float button_height = std::min(0.35f * rect.h, 24.0f);
        const float y = bottom - button_height - 8.0f;
        out.left_button = {right - 84.0f, y, 32.0f, button_height};
        out.right_button = {right - 44.0f, y, 32.0f, button_height};
    }
    const float box_room = out.has_text_box ? box_width + 18.0f : 0.1f * rect.w;
    out.track_x0 = rect.x + 0.08f * rect.w;
    // For a row at x 100, 500 wide, with text box and step buttons, the box is 120 wide and the
    // track runs from 140 to 600 - (138 + 80) = 382. With neither, it ends at 550.
    out.track_x1 = right - (box_room + buttons_width);
    out.track_y = bottom - 14.0f;
    return out;
}

ChoiceRowLayout layout_choice_row(const Widget& widget, const UiLayoutRect& rect)
{
    ChoiceRowLayout out;
    const float right = rect.x + rect.w;
    const float bottom = rect.y + rect.h;
    const float arrow_width = std::min(0.12f * rect.w, 44.0f);
    const float arrow_height = std::min(0.4f * rect.h, 24.0f);
    const float arrow_y = bottom - arrow_height - 12.0f;
    out.right_arrow = {right - arrow_width - 12.0f, arrow_y, arrow_width, arrow_height};
    // Placed from the right arrow leftwards: in a row 500 wide that ends at 600, both are 44 wide
    // and start at 544 and 494.
    out.left_arrow = {out.right_arrow.x - arrow_width - 6.0f, arrow_y, arrow_width, arrow_height};
    const float value_height = std::min(0.35f * rect.h, 26.0f);
    const float value_x = rect.x + 16.0f;
    // Aims to sit above the arrows, but its top is held between 55 and 80 percent of the row
    // height. In a row 60 high the aim is 0.6 below the top, so it becomes 33. The width is at
    // least 20.
    out.value_area = {value_x,
                      std::max(rect.y + 0.55f * rect.h,
                               std::min(arrow_y - value_height - 0.04f * rect.h, rect.y + 0.8f * rect.h)),
                      std::max(out.left_arrow.x - 6.0f - value_x, 20.0f), value_height};
    out.has_text_box = widget.edit_text != nullptr && widget.edit_max_len > 0;
    if (out.has_text_box) {
        const float box_width = std::min(0.2f * rect.w, 110.0f);
        const float box_x = right - box_width - 12.0f;
        const float box_y = rect.y + 0.18f * rect.h;
        out.text_box = {box_x, box_y, box_width, 24.0f};
        out.has_alt_text_box = widget.alt_edit_text != nullptr && widget.alt_edit_max_len > 0;
        if (out.has_alt_text_box) {
            out.alt_text_box = {box_x, box_y, box_width, 24.0f};
            // The second box takes the right-hand place, and the first moves left by one box width
            // and a gap of 10.
            out.text_box.x = box_x - (10.0f + box_width);
        }
    }
    return out;
}

bool rect_contains(const UiLayoutRect& rect, float x, float y)
{
    return x >= rect.x && x <= rect.x + rect.w && y >= rect.y && y <= rect.y + rect.h;
}

void place_page_widgets(BrindleContext& ctx, PageUiState& ui)
{
    const UiLayout* layout =
        resolve_ui_layout(ctx, static_cast<std::int32_t>(ui.layout_id), ui.width, ui.height);
    ui.rects.resize(ui.widgets.size());
    for (std::size_t i = 0; i < ui.widgets.size(); ++i) {
        const Widget& widget = ui.widgets[i];
        // A missing layout or a slot without an object leads to the default rectangle.
        const UiLayoutObject* object =
            layout == nullptr ? nullptr
                              : layout_find_object(*layout, static_cast<std::int32_t>(widget.layout_slot));
        ui.rects[i] = object != nullptr ? layout_object_rect(*object, ui.width, ui.height)
                                        : default_widget_rect(ui.width, ui.height);
        if (ui.focus != 0 && widget.id == ui.focus) {
            ui.focus_rect = ui.rects[i];
            ui.focus_rect_valid = 1;
            ui.focus_color = widget.focus_color;
            ui.focus_color_valid = 1;
        }
    }
}
