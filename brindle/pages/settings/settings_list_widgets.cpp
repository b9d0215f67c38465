#include "brindle/pages/settings/settings_list_widgets.h"

#include <algorithm>

#include "brindle/pages/settings/setting_rows.h"

namespace {

Widget settings_list_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

void settings_list_links(Widget& widget, std::uint32_t up, std::uint32_t down, std::uint32_t left,
                         std::uint32_t right)
{
    widget.nav_up = up;
    widget.nav_down = down;
    widget.nav_left = left;
    widget.nav_right = right;
}

PageAction settings_paging_action(std::uint32_t handler, std::int32_t delta)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = delta;
    return action;
}

} // namespace

std::uint32_t append_settings_list_widgets(const SettingsListWidgets& set, std::vector<Widget>& widgets)
{
    constexpr std::uint32_t search = kSettingsSearchWidget;
    constexpr std::uint32_t previous = kSettingsPreviousWidget;
    constexpr std::uint32_t next = kSettingsNextWidget;
    constexpr std::uint32_t back = kSettingsBackWidget;
    const auto per_page = static_cast<std::size_t>(kSettingsListRows);
    const std::size_t first_row = static_cast<std::size_t>(std::max(set.page, 0)) * per_page;
    const std::size_t shown = first_row >= set.row_count ? 0 : std::min(per_page, set.row_count - first_row);
    const std::uint32_t first_filled = shown > 0 ? kFirstSettingsRowWidget : back;
    const std::uint32_t last_filled =
        shown > 0 ? kFirstSettingsRowWidget + static_cast<std::uint32_t>(shown - 1) : search;
    PageAction previous_action;
    PageAction next_action;
    if (set.paging_handler != 0 && set.page >= 1)
        previous_action = settings_paging_action(set.paging_handler, -1);
    if (set.paging_handler != 0 && set.page + 1 < set.page_count)
        next_action = settings_paging_action(set.paging_handler, 1);

    widgets.push_back(settings_list_widget(kSettingsTitleWidget, kWidgetLabel, 401, set.title));
    widgets.push_back(settings_list_widget(kSettingsCountWidget, kWidgetLabel, 402, set.count_text));
    Widget field = settings_list_widget(search, kWidgetTextField, 403, nullptr);
    field.edit_text = set.search_text;
    field.edit_max_len = 48;
    field.placeholder = set.search_hint;
    settings_list_links(field, search, first_filled, search, previous);
    widgets.push_back(field);
    widgets.push_back(settings_list_widget(kSettingsPageLabelWidget, kWidgetLabel, 406, set.page_label));
    Widget previous_button = settings_list_widget(previous, kWidgetButton, 404, "<");
    previous_button.tab_role = 1;
    previous_button.on_activate = previous_action;
    settings_list_links(previous_button, search, first_filled, search, next);
    widgets.push_back(previous_button);
    Widget next_button = settings_list_widget(next, kWidgetButton, 405, ">");
    next_button.tab_role = 2;
    next_button.on_activate = next_action;
    settings_list_links(next_button, search, first_filled, previous, next);
    widgets.push_back(next_button);

    for (std::size_t i = 0; i < per_page; ++i) {
        const std::uint32_t id = kFirstSettingsRowWidget + static_cast<std::uint32_t>(i);
        const std::uint32_t slot = 420 + static_cast<std::uint32_t>(i);
        if (i >= shown || !set.fill_row) {
            widgets.push_back(settings_list_widget(id, kWidgetLabel, slot, ""));
            continue;
        }
        Widget row;
        set.fill_row(row, first_row + i, id, slot);
        row.id = id;
        row.layout_slot = slot;
        settings_list_links(row, i == 0 ? search : id - 1, i + 1 == shown ? back : id + 1, previous, next);
        widgets.push_back(row);
    }

    Widget back_button = settings_list_widget(back, kWidgetButton, 430, "Back");
    back_button.on_activate.type = kPageActionPop;
    settings_list_links(back_button, last_filled, back, previous, next);
    widgets.push_back(back_button);

    if (shown > 0)
        return first_filled;
    if (!previous_action.empty())
        return previous;
    if (!next_action.empty())
        return next;
    return back;
}
