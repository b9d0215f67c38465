#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "brindle/api/page_inputs.h"
#include "brindle/core/page_colour.h"
#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/widget.h"

// The page inputs by index, in PageInputs order.
enum PageInputIndex : std::size_t {
    kPageInputUp,
    kPageInputDown,
    kPageInputLeft,
    kPageInputRight,
    kPageInputConfirm,
    kPageInputBack,
    kPageInputPreviousTab,
    kPageInputNextTab,
    kPageInputCount,
};

// One direction's auto-repeat.
struct KeyRepeat {
    std::uint8_t held = 0;
    std::uint8_t repeating = 0;
    float timer = 0.0f; // seconds since the press or the last repeat
};

// Up, down, left, right.
inline constexpr std::size_t kKeyRepeatCount = 4;

// What the page machinery keeps between frames, one per framework object. Widgets and
// edits are named by id; the widget copy and the rectangles are the last build's.
struct PageUiState {
    std::uint32_t layout_id = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Widget> widgets;
    std::vector<UiLayoutRect> rects; // one per widget, same index
    std::uint32_t focus = 0;
    PageInputs prev_input;
    PageInputs input;
    std::uint8_t pages_updated = 0;
    std::uint8_t mouse_was_down = 0;
    std::string* edit_target = nullptr; // borrowed from the top page
    std::int32_t edit_max_len = 0;      // bytes; 0 or less: no limit
    std::uint8_t text_input_on = 0;     // SDL text input started by the pages
    UiLayoutRect focus_rect;
    std::uint8_t focus_rect_valid = 0;
    PageColour focus_color{120, 170, 255, 255};
    std::uint8_t focus_color_valid = 0;
    std::uint8_t editing = 0;
    std::uint32_t edit_widget = 0;
    float caret_time = 0.0f;
    std::uint8_t edit_alt = 0; // the edit is on the widget's alt_edit_text
    std::unordered_map<std::uint32_t, std::uint32_t> remembered_focus; // page id to widget id
    std::uint32_t page_id = 0;
    std::uint8_t mouse_active = 0; // hover may move the focus
    std::uint8_t mouse_armed = 0;
    std::int32_t armed_x = 0;
    std::int32_t armed_y = 0;
    std::int32_t mouse_x = 0;
    std::int32_t mouse_y = 0;
    std::array<KeyRepeat, kKeyRepeatCount> key_repeat{};
    std::uint32_t drag_widget = 0;
    std::uint8_t slider_value_pending = 0;
    float slider_value = 0.0f;
    std::uint8_t slider_value_final = 0;
    std::array<float, 4> marker_from{}; // left x, y, right x, y
    std::array<float, 4> marker_to{};
    std::uint8_t marker_active = 0;
    float marker_time = 0.0f;
};
