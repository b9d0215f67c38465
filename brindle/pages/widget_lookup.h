#pragma once

#include <cstdint>

#include "brindle/core/page_ui_state.h"
#include "brindle/core/ui_layout_rect.h"
#include "brindle/core/widget.h"

// Lookups on the last build's widgets; the first match in list order wins.

// Null for id 0 or an id no widget has.
Widget* find_widget(PageUiState& ui, std::uint32_t id);
const Widget* find_widget(const PageUiState& ui, std::uint32_t id);
// The first widget in a non-zero slot, or null.
const Widget* find_widget_by_slot(const PageUiState& ui, std::uint32_t slot);
// The rectangle at the widget's index; null without the widget or a rectangle there.
const UiLayoutRect* widget_rect(const PageUiState& ui, std::uint32_t id);
// id when it is not 0 and names a widget, else 0.
std::uint32_t valid_focus_id(const PageUiState& ui, std::uint32_t id);
// The first widget that is not a label, or 0.
std::uint32_t first_focusable_widget(const PageUiState& ui);
bool is_unremembered_slot(std::uint32_t slot);
// The page's remembered widget, made 0 when absent.
std::uint32_t& remembered_focus_slot(PageUiState& ui, std::uint32_t page_id);
