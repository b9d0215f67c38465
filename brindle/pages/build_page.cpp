/*
 * Turns the view built by the top entry's descriptor into UI state, then settles the focus and
 * runs the view's actions. The widgets are copied before anything else because the focus checks
 * look ids up in ui, not in the view's own array.
 */
#include "brindle/pages/build_page.h"

#include "brindle/core/page_desc.h"
#include "brindle/pages/page_actions.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/widget_lookup.h"

namespace {

bool build_page_focusable(const PageUiState& ui, std::uint32_t id)
{
    const Widget* widget = find_widget(ui, id);
    return widget != nullptr && widget->kind != kWidgetLabel;
}

} // namespace

void build_page(PageUiState& ui, const PageStackEntry& entry, PageContext& context)
{
    const PageView view = entry.desc->build(context);
    ui.layout_id = view.layout_id != 0 ? view.layout_id : entry.desc->layout_id;
    ui.width = context.width;
    ui.height = context.height;
    if (view.widgets != nullptr)
        ui.widgets.assign(view.widgets, view.widgets + view.widget_count);
    else
        ui.widgets.clear();
    // Rectangles pair with widgets by index, so both lists are replaced together.
    ui.rects.assign(ui.widgets.size(), UiLayoutRect{});

    std::uint32_t current = ui.focus;
    std::uint32_t remembered = 0;
    if (const auto it = ui.remembered_focus.find(context.page_id); it != ui.remembered_focus.end())
        remembered = it->second;
    if (const Widget* widget = find_widget(ui, remembered);
        widget != nullptr && is_unremembered_slot(widget->layout_slot))
        remembered = 0;
    // The remembered id counts only when the focus is 0; a focus still set wins, so rebuilding the
    // same page does not move it.
    if (current == 0 && remembered != 0)
        current = remembered;
    if (build_page_focusable(ui, current))
        ui.focus = current;
    else if (view.default_focus != 0 && build_page_focusable(ui, view.default_focus))
        ui.focus = view.default_focus;
    else
        ui.focus = first_focusable_widget(ui);

    if (view.actions == nullptr)
        return;
    bool stack_changed = false;
    for (std::size_t i = 0; i < view.action_count; ++i)
        run_page_action(ui, view.actions[i], context, stack_changed);
}
