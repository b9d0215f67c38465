#pragma once

#include <cstdint>

#include "brindle/core/page_ui_state.h"
#include "brindle/core/ui_layout_object.h"
#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/widget.h"

struct BrindleContext;

// The parts of a slider's box. The track runs from track_x0 to track_x1 at track_y.
struct SliderRowLayout {
    bool has_text_box = false;
    UiLayoutRect text_box;
    bool has_step_buttons = false;
    UiLayoutRect left_button;  // decrease
    UiLayoutRect right_button; // increase
    float track_x0 = 0.0f;
    float track_x1 = 0.0f;
    float track_y = 0.0f;
};

// The parts of a choice row's box.
struct ChoiceRowLayout {
    UiLayoutRect left_arrow;
    UiLayoutRect right_arrow;
    UiLayoutRect value_area;
    bool has_text_box = false;
    UiLayoutRect text_box;
    bool has_alt_text_box = false;
    UiLayoutRect alt_text_box;
};

// The object's rectangle, stored in fractions of the screen, in pixels.
UiLayoutRect layout_object_rect(const UiLayoutObject& object, std::int32_t width, std::int32_t height);
// Where a widget without a layout object goes (all such widgets share it).
UiLayoutRect default_widget_rect(std::int32_t width, std::int32_t height);
SliderRowLayout layout_slider_row(const Widget& widget, const UiLayoutRect& rect);
ChoiceRowLayout layout_choice_row(const Widget& widget, const UiLayoutRect& rect);
// Edges included.
bool rect_contains(const UiLayoutRect& rect, float x, float y);
// Fills the rectangles of the last build through its layout, and the focus rectangle
// and colour from the focused widget.
void place_page_widgets(BrindleContext& ctx, PageUiState& ui);
