#pragma once

#include <cstdint>
#include <string>

#include "brindle/core/page_action.h"
#include "brindle/core/page_colour.h"

inline constexpr std::uint8_t kWidgetLabel = 0;
inline constexpr std::uint8_t kWidgetButton = 1;
inline constexpr std::uint8_t kWidgetSlider = 3;
inline constexpr std::uint8_t kWidgetChoice = 4;
inline constexpr std::uint8_t kWidgetTextField = 5;

// The slot whose widget a page's remembered focus never returns to (its "Back").
inline constexpr std::uint32_t kUnrememberedSlot = 430;

// One element of a page's widget list, a plain value copied every frame. Texts and
// targets are borrowed from the page and must outlive its place on the stack.
struct Widget {
    std::uint32_t id = 0;          // 0: no widget
    std::uint8_t kind = 0;         // 0 label, 3 slider, 4 choice row, 5 text field, else a button
    std::uint8_t tab_role = 0;     // 1 the previous-tab input's button, 2 the next-tab one's
    std::uint32_t layout_slot = 0; // the layout object that places it
    PageColour bg_color{24, 24, 32, 255};
    PageColour text_color{220, 220, 230, 255};
    PageColour focus_color{120, 170, 255, 255};
    const char* label = nullptr;
    const char* secondary_text = nullptr;
    const char* hint_text = nullptr;
    std::uint8_t hint_right_aligned = 0;
    const char* value_text = nullptr;
    PageColour value_text_color{180, 180, 200, 255};
    float* value_ptr = nullptr; // a slider's number
    float min_value = 0.0f;
    float max_value = 1.0f;
    std::uint8_t has_step_buttons = 0;
    std::string* edit_text = nullptr;
    std::int32_t edit_max_len = 0; // bytes; editable only above 0
    const char* placeholder = nullptr;
    std::string* alt_edit_text = nullptr; // a choice row's second box
    std::int32_t alt_edit_max_len = 0;
    const char* alt_placeholder = nullptr;
    std::uint8_t show_track = 1;
    std::uint8_t confirm_edits_text = 1;
    std::uint8_t confirm_sound = 1;
    std::uint8_t text_right_aligned = 0;
    std::uint8_t text_wrapped = 0;
    PageAction on_activate;
    PageAction on_left;
    PageAction on_right;
    PageAction on_back;
    std::uint32_t nav_up = 0;
    std::uint32_t nav_down = 0;
    std::uint32_t nav_left = 0;
    std::uint32_t nav_right = 0;
    float step = 0.0f; // the page's own; the machinery never reads it
    float value_scale = 1.0f;
    float value_offset = 0.0f;
    std::int32_t value_decimals = 2;
};
