#include "brindle/pages/text_edit.h"

#include <SDL3/SDL_keyboard.h>

#include <algorithm>

#include "brindle/core/brindle_context.h"
#include "brindle/pages/pointer_latch.h"
#include "brindle/pages/slider_text_number.h"
#include "brindle/pages/text_edit_utf8.h"
#include "brindle/pages/widget_lookup.h"

void begin_text_edit(PageUiState& ui, const Widget& widget, bool alt)
{
    std::string* target = widget.edit_text;
    std::int32_t limit = widget.edit_max_len;
    if (alt && widget.alt_edit_text != nullptr) {
        target = widget.alt_edit_text;
        limit = widget.alt_edit_max_len;
    }
    if (target == nullptr || limit <= 0)
        return;
    ui.editing = 1;
    ui.edit_target = target;
    ui.edit_widget = widget.id;
    ui.edit_max_len = limit;
    ui.edit_alt = alt ? 1 : 0;
    ui.caret_time = 0.0f;
    if (!ui.text_input_on) {
        SDL_StartTextInput(SDL_GetKeyboardFocus());
        ui.text_input_on = 1;
    }
}

bool commit_text_edit(PageUiState& ui)
{
    if (!ui.editing || ui.edit_target == nullptr)
        return false;
    const Widget* widget = find_widget(ui, ui.edit_widget);
    if (widget == nullptr || widget->value_ptr == nullptr || widget->kind != kWidgetSlider)
        return true;
    double number = 0.0;
    if (!read_slider_text(*ui.edit_target, number))
        return false;
    // Clamped while still a double, so a huge number lands on the range as a float.
    number = std::max(number, static_cast<double>(widget->min_value));
    number = std::min(number, static_cast<double>(widget->max_value));
    const auto value = static_cast<float>(number);
    if (value == *widget->value_ptr)
        return false;
    *widget->value_ptr = value;
    return true;
}

bool end_text_edit(PageUiState& ui)
{
    if (!ui.editing)
        return false;
    const bool changed = commit_text_edit(ui);
    ui.editing = 0;
    ui.edit_widget = 0;
    ui.edit_target = nullptr;
    ui.edit_max_len = 0;
    ui.edit_alt = 0;
    stop_page_text_input(ui);
    arm_pointer_latch(ui, ui.mouse_x, ui.mouse_y);
    return changed;
}

bool is_editing_widget(const PageUiState& ui, std::uint32_t id)
{
    return ui.editing && ui.edit_widget == id;
}

void retarget_text_edit(PageUiState& ui, std::string* text, std::int32_t limit)
{
    if (!ui.editing)
        return;
    ui.edit_target = text;
    ui.edit_max_len = limit;
}

std::uint32_t editing_widget_id(const PageUiState& ui)
{
    return ui.editing ? ui.edit_widget : 0;
}

void stop_page_text_input(PageUiState& ui)
{
    if (!ui.text_input_on)
        return;
    SDL_StopTextInput(SDL_GetKeyboardFocus());
    ui.text_input_on = 0;
}

void page_text_input(BrindleContext& ctx, const char* text)
{
    PageUiState& ui = ctx.page_ui;
    if (!ui.editing || ui.edit_target == nullptr || text == nullptr)
        return;
    append_code_points(*ui.edit_target, text, ui.edit_max_len);
}

void page_text_backspace(BrindleContext& ctx, bool clear_all)
{
    PageUiState& ui = ctx.page_ui;
    if (ui.edit_target == nullptr) {
        const Widget* focused = find_widget(ui, ui.focus);
        if (focused != nullptr && focused->kind == kWidgetTextField)
            begin_text_edit(ui, *focused, false);
    }
    if (!ui.editing || ui.edit_target == nullptr)
        return;
    if (clear_all)
        ui.edit_target->clear();
    else
        remove_last_code_point(*ui.edit_target);
}
