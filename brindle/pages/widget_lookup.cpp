/*
 * Finds widgets, their rectangles and focus candidates by scanning the page state's widget list
 * from the front. Lookups by id share lookup_widget_index, whose result indexes both widgets and
 * rects, so the two lists have to keep the same order. Returned pointers lead into those lists and
 * hold only until they are rebuilt or resized.
 */
#include "brindle/pages/widget_lookup.h"

#include <cstddef>

namespace {

std::ptrdiff_t lookup_widget_index(const PageUiState& ui, std::uint32_t id)
{
    // Id 0 stands for no widget, so a widget that carries it is not found.
    if (id == 0)
        return -1;
    for (std::size_t i = 0; i < ui.widgets.size(); ++i)
        if (ui.widgets[i].id == id)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

} // namespace

Widget* find_widget(PageUiState& ui, std::uint32_t id)
{
    const std::ptrdiff_t i = lookup_widget_index(ui, id);
    return i < 0 ? nullptr : &ui.widgets[static_cast<std::size_t>(i)];
}

const Widget* find_widget(const PageUiState& ui, std::uint32_t id)
{
    const std::ptrdiff_t i = lookup_widget_index(ui, id);
    return i < 0 ? nullptr : &ui.widgets[static_cast<std::size_t>(i)];
}

const Widget* find_widget_by_slot(const PageUiState& ui, std::uint32_t slot)
{
    if (slot == 0)
        return nullptr;
    for (const Widget& widget : ui.widgets)
        if (widget.layout_slot == slot)
            return &widget;
    return nullptr;
}

const UiLayoutRect* widget_rect(const PageUiState& ui, std::uint32_t id)
{
    const std::ptrdiff_t i = lookup_widget_index(ui, id);
    // The rectangles can be fewer than the widgets between a build and place_page_widgets.
    if (i < 0 || static_cast<std::size_t>(i) >= ui.rects.size())
        return nullptr;
    return &ui.rects[static_cast<std::size_t>(i)];
}

std::uint32_t valid_focus_id(const PageUiState& ui, std::uint32_t id)
{
    return find_widget(ui, id) != nullptr ? id : 0;
}

std::uint32_t first_focusable_widget(const PageUiState& ui)
{
    for (const Widget& widget : ui.widgets)
        if (widget.kind != kWidgetLabel)
            return widget.id;
    return 0;
}

bool is_unremembered_slot(std::uint32_t slot)
{
    return slot == kUnrememberedSlot;
}

std::uint32_t& remembered_focus_slot(PageUiState& ui, std::uint32_t page_id)
{
    return ui.remembered_focus[page_id];
}
