/*
 * Builds the widgets the list pages share from one ListWidgetSet: labels, search field, paging
 * buttons, a fixed number of row slots and "Back". The slice of rows on the current page is worked
 * out first, because the links of the other widgets depend on which slots are filled. Links are
 * widget ids, and a widget that links to itself marks an end in that direction. The returned id is
 * the focus to hand to list_page_view.
 */
#include "brindle/pages/lists/list_widget_set.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kListTitleSlot = 401;
constexpr std::uint32_t kListCountSlot = 402;
constexpr std::uint32_t kListSearchSlot = 403;
constexpr std::uint32_t kListPreviousSlot = 404;
constexpr std::uint32_t kListNextSlot = 405;
constexpr std::uint32_t kListPageLabelSlot = 406;
// Slots 420 to 429 are free for rows before "Back" at 430, and the ids B+20 to B+29 match them, so
// more than ten rows per page would collide with "Back".
constexpr std::uint32_t kListFirstRowSlot = 420;
constexpr std::uint32_t kListBackSlot = 430;

PageAction list_paging_action(std::uint32_t handler, std::int32_t delta)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = delta;
    return action;
}

Widget list_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

void list_links(Widget& widget, std::uint32_t up, std::uint32_t down, std::uint32_t left, std::uint32_t right)
{
    widget.nav_up = up;
    widget.nav_down = down;
    widget.nav_left = left;
    widget.nav_right = right;
}

} // namespace

PageAction list_previous_action(const ListWidgetSet& set)
{
    if (set.paging_handler == 0 || set.page < 1)
        return {};
    return list_paging_action(set.paging_handler, -1);
}

PageAction list_next_action(const ListWidgetSet& set)
{
    if (set.paging_handler == 0 || set.page + 1 >= set.page_count)
        return {};
    return list_paging_action(set.paging_handler, 1);
}

std::uint32_t append_list_widgets(const ListWidgetSet& set, std::vector<Widget>& widgets)
{
    const std::uint32_t b = set.base;
    // Stays 0 without a search field, so no link names a widget that was not added.
    const std::uint32_t search = set.search_text != nullptr ? b + 2 : 0;
    const std::uint32_t previous = b + 4;
    const std::uint32_t next = b + 5;
    const std::uint32_t back = b + 30;
    // Negative values become 0 before the cast, which would otherwise turn them into huge sizes.
    const auto per_page = static_cast<std::size_t>(std::max(set.rows_per_page, 0));
    const std::size_t first_row = static_cast<std::size_t>(std::max(set.page, 0)) * per_page;
    // With 10 rows, 4 a page and page 2, first_row is 8 and min(4, 2) shows 2 rows. The comparison
    // has to come first, since the unsigned subtraction would wrap for a page past the end.
    const std::size_t shown = first_row >= set.row_count ? 0 : std::min(per_page, set.row_count - first_row);
    const std::uint32_t first_filled = shown > 0 ? b + 20 : back;
    const std::uint32_t last_filled = shown > 0 ? b + 20 + static_cast<std::uint32_t>(shown - 1) : search;
    const PageAction previous_action = list_previous_action(set);
    const PageAction next_action = list_next_action(set);

    widgets.push_back(list_widget(b, kWidgetLabel, kListTitleSlot, set.title));
    if (set.count_text != nullptr)
        widgets.push_back(list_widget(b + 1, kWidgetLabel, kListCountSlot, set.count_text));
    if (set.search_text != nullptr) {
        Widget field = list_widget(search, kWidgetTextField, kListSearchSlot, nullptr);
        // The field gets the caller's pointer, not a copy of the text, so the string must outlive
        // the widgets.
        field.edit_text = set.search_text;
        field.edit_max_len = kListSearchMaxLength;
        field.placeholder = set.search_hint;
        list_links(field, search, first_filled, search, previous);
        widgets.push_back(field);
    }
    widgets.push_back(list_widget(b + 3, kWidgetLabel, kListPageLabelSlot,
                                  set.page_label != nullptr ? set.page_label->c_str() : ""));
    Widget previous_button = list_widget(previous, kWidgetButton, kListPreviousSlot, "<");
    previous_button.tab_role = 1;
    previous_button.on_activate = previous_action;
    list_links(previous_button, search, first_filled, search, next);
    widgets.push_back(previous_button);
    Widget next_button = list_widget(next, kWidgetButton, kListNextSlot, ">");
    next_button.tab_role = 2;
    next_button.on_activate = next_action;
    list_links(next_button, search, first_filled, previous, next);
    widgets.push_back(next_button);

    // Runs over every slot of the page, not just the filled ones, so the number of widgets stays
    // the same on a short last page.
    for (std::size_t i = 0; i < per_page; ++i) {
        const auto id = b + 20 + static_cast<std::uint32_t>(i);
        const auto slot = kListFirstRowSlot + static_cast<std::uint32_t>(i);
        if (i >= shown || !set.row) {
            // A blank keeps the slot's place; nothing links to it.
            widgets.push_back(list_widget(id, kWidgetLabel, slot, ""));
            continue;
        }
        // The callback takes an index into the whole list: slot 1 of page 2 at 4 rows a page asks
        // for row 9.
        const ListRow row = set.row(first_row + i);
        Widget widget = list_widget(id, row.kind, slot, row.label);
        widget.secondary_text = row.secondary_text;
        widget.on_activate = row.on_activate;
        if (set.rows_turn_pages) {
            widget.on_left = previous_action;
            widget.on_right = next_action;
        }
        // The last shown row links down to "Back" and so skips the blanks: with 2 rows shown, B+21
        // leads to B+30, not B+22.
        list_links(widget, i == 0 ? search : id - 1, i + 1 == shown ? back : id + 1, previous, next);
        widgets.push_back(widget);
    }

    Widget back_button = list_widget(back, kWidgetButton, kListBackSlot, "Back");
    back_button.on_activate.type = kPageActionPop;
    list_links(back_button, last_filled, back, previous, next);
    widgets.push_back(back_button);
    return first_filled;
}

// The view only points into the vector, which must stay alive and unchanged until the view has
// been used.
PageView list_page_view(const std::vector<Widget>& widgets, std::uint32_t initial_focus)
{
    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = initial_focus;
    return view;
}
