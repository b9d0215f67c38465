/*
 * Shows the inputs mapped to one action, four rows to a page, and lets the user page through them,
 * pick one to change or clear them all. Registration has to come first, as it stores the handler
 * ids that the build puts into the widgets. Each successful build copies the edited action from
 * ctx.binds_edit into the page state and makes the rows anew from the profile; the handlers then
 * work on that state. Picking a row writes the choice back to ctx.binds_edit and opens the input
 * page, while a reset changes the profile and saves it.
 */
#include "brindle/pages/binds/action_binds_page.h"

#include <algorithm>
#include <deque>
#include <new>

#include "brindle/api/binds_profile.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/input/action_registry_instance.h"
#include "brindle/input/binds_profile_edits.h"
#include "brindle/input/input_names.h"
#include "brindle/pages/binds/binds_page_save.h"
#include "brindle/pages/binds/choose_input_page.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

constexpr std::int32_t kMappingRowsPerPage = 4;
constexpr std::uint32_t kActionBindsHeadingId = 1700;
constexpr std::uint32_t kActionBindsActionLabelId = 1701;
constexpr std::uint32_t kActionBindsPageLabelId = 1702;
constexpr std::uint32_t kActionBindsPreviousId = 1703;
constexpr std::uint32_t kActionBindsNextId = 1704;
constexpr std::uint32_t kActionBindsResetId = 1705;
// Rows take this id and the three after it, 1720 to 1723. More than ten rows a page would run into
// the Back id 1730, and their layout slots from 420 into Back's slot 430.
constexpr std::uint32_t kActionBindsFirstRowId = 1720;
constexpr std::uint32_t kActionBindsBackId = 1730;
constexpr std::uint8_t kMappingRowKind = 6; // a list row

// Zero until registration runs; the build offers no page steps while this id is zero.
std::uint32_t action_binds_step_id = 0;
std::uint32_t action_binds_pick_id = 0;
std::uint32_t action_binds_reset_id = 0;

PageAction action_binds_call(std::uint32_t handler, std::int32_t value)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}

Widget action_binds_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

void action_binds_links(Widget& widget, std::uint32_t up, std::uint32_t down, std::uint32_t left,
                        std::uint32_t right)
{
    widget.nav_up = up;
    widget.nav_down = down;
    widget.nav_left = left;
    widget.nav_right = right;
}

// The kind decides which table of the registry the id belongs to. Null comes back for an unknown
// kind, which the label then shows as "Unknown".
const ActionInfo* action_binds_find_action(std::int32_t kind, std::int32_t id)
{
    const ActionRegistry& registry = action_registry();
    if (kind == 0)
        return registry.find_button_action(id);
    if (kind == 1)
        return registry.find_axis_1d(id);
    if (kind == 2)
        return registry.find_axis_2d(id);
    return nullptr;
}

std::string action_binds_label_text(std::int32_t kind, std::int32_t id)
{
    const ActionInfo* info = action_binds_find_action(kind, id);
    if (info == nullptr)
        return "Unknown";
    return info->category.empty() ? info->name : info->name + " | " + info->category;
}

} // namespace

void register_action_binds_page(BrindleContext& ctx)
{
    action_binds_step_id = add_page_handler(ctx.handlers, action_binds_step_page);
    action_binds_pick_id = add_page_handler(ctx.handlers, action_binds_pick_input);
    action_binds_reset_id = add_page_handler(ctx.handlers, action_binds_reset);
    PageDesc desc;
    desc.id = kActionBindsPageId;
    desc.layout_id = 4;
    desc.state_size = sizeof(ActionBindsPageState);
    desc.state_align = alignof(ActionBindsPageState);
    desc.init = init_action_binds_page;
    desc.destroy = destroy_action_binds_page;
    desc.build = build_action_binds_page;
    register_page(ctx.pages, desc);
}

void init_action_binds_page(void* state)
{
    // Constructs in storage that the caller provides, which must meet the size and alignment given
    // at registration.
    new (state) ActionBindsPageState();
}

void destroy_action_binds_page(void* state)
{
    // Ends only the object's lifetime and leaves the storage to its owner; without it the strings
    // and rows would leak.
    static_cast<ActionBindsPageState*>(state)->~ActionBindsPageState();
}

void rebuild_mapping_rows(ActionBindsPageState& state, const BindsProfile& profile)
{
    state.rows.clear();
    // j is the position in the profile's whole list, not among the matches: for binds to actions
    // 5, 7, 5, the rows of action 5 carry 0 and 2. Editing needs that position to find the bind
    // again.
    const auto add = [&state](std::size_t j, std::int32_t code) {
        state.rows.push_back(MappingRow{false, static_cast<std::int32_t>(j), code,
                                        gamepad_input_name(state.kind, static_cast<std::uint32_t>(code))});
    };
    if (state.kind == 0) {
        const std::vector<ButtonBind>& binds = profile.button_binds();
        for (std::size_t j = 0; j < binds.size(); ++j)
            if (binds[j].action == state.action_id)
                add(j, binds[j].code);
    } else if (state.kind == 1) {
        const std::vector<Axis1dBind>& binds = profile.axis_1d_binds_list();
        for (std::size_t j = 0; j < binds.size(); ++j)
            if (binds[j].axis == state.action_id)
                add(j, binds[j].code);
    } else {
        const std::vector<Axis2dBind>& binds = profile.axis_2d_binds_list();
        for (std::size_t j = 0; j < binds.size(); ++j)
            if (binds[j].axis == state.action_id)
                add(j, binds[j].code);
    }
    // The extra page leaves room for at least one new mapping: no binds or 3 binds give 1 page,
    // while 4 binds give 2 pages, the second without any bind.
    const auto pages = static_cast<std::int32_t>(state.rows.size() / kMappingRowsPerPage + 1);
    state.rows.resize(static_cast<std::size_t>(pages * kMappingRowsPerPage));
    state.page_count = pages;
    // The page survives a rebuild, but the list may have shrunk: going from 4 binds to 3 drops the
    // second page, and page 1 becomes 0.
    state.page = std::clamp(state.page, 0, pages - 1);
    state.page_label = list_page_label(state.page, state.page_count);
}

PageView build_action_binds_page(const PageContext& context)
{
    // The returned view points into these, so they outlive the call; the next build clears them
    // and ends the previous view.
    static std::vector<Widget> widgets;
    // Growing a deque at its end does not move the elements, so the c_str() pointers of earlier
    // rows stay good. In a vector they could dangle.
    static std::deque<std::string> texts;
    widgets.clear();
    texts.clear();
    if (context.ctx == nullptr || context.state == nullptr)
        return PageView{};
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<ActionBindsPageState*>(context.state);
    // Copied on each build, so that the handlers act on the action whose rows are on screen.
    state.action_id = ctx.binds_edit.action_id;
    state.kind = ctx.binds_edit.kind;
    const BindsProfile* profile = ctx.find_binds_profile(ctx.binds_edit.binds_profile_id);
    if (profile == nullptr)
        return PageView{};
    state.action_label = action_binds_label_text(state.kind, state.action_id);
    state.heading = std::string("Edit ") + bind_kind_name(state.kind);
    // Has to precede the paging actions, which depend on the page and page count it settles.
    rebuild_mapping_rows(state, *profile);

    PageAction previous;
    PageAction next;
    // At the first or last page the action for that side stays as default-made. The buttons and
    // the rows' left and right share these two actions.
    if (action_binds_step_id != 0 && state.page > 0)
        previous = action_binds_call(action_binds_step_id, -1);
    if (action_binds_step_id != 0 && state.page + 1 < state.page_count)
        next = action_binds_call(action_binds_step_id, 1);

    widgets.push_back(action_binds_widget(kActionBindsHeadingId, kWidgetLabel, 401, state.heading.c_str()));
    widgets.push_back(
        action_binds_widget(kActionBindsActionLabelId, kWidgetLabel, 402, state.action_label.c_str()));
    widgets.push_back(
        action_binds_widget(kActionBindsPageLabelId, kWidgetLabel, 406, state.page_label.c_str()));

    Widget reset = action_binds_widget(kActionBindsResetId, kWidgetButton, 403, "Reset Bindings");
    reset.secondary_text = "Clear all mappings for this action.";
    reset.on_activate = action_binds_call(action_binds_reset_id, 0);
    reset.bg_color = {88, 70, 28, 255};
    reset.focus_color = {255, 210, 120, 255};
    // Up and left name the button itself, since it has no neighbour on those sides.
    action_binds_links(reset, kActionBindsResetId, kActionBindsFirstRowId, kActionBindsResetId,
                       kActionBindsPreviousId);
    widgets.push_back(reset);

    Widget previous_button = action_binds_widget(kActionBindsPreviousId, kWidgetButton, 404, "<");
    previous_button.tab_role = 1;
    previous_button.on_activate = previous;
    action_binds_links(previous_button, kActionBindsResetId, kActionBindsFirstRowId, kActionBindsPreviousId,
                       kActionBindsNextId);
    widgets.push_back(previous_button);

    Widget next_button = action_binds_widget(kActionBindsNextId, kWidgetButton, 405, ">");
    next_button.tab_role = 2;
    next_button.on_activate = next;
    action_binds_links(next_button, kActionBindsResetId, kActionBindsFirstRowId, kActionBindsPreviousId,
                       kActionBindsNextId);
    widgets.push_back(next_button);

    // The rebuild pads to whole pages, so every slot shows a row.
    const auto first = static_cast<std::size_t>(state.page * kMappingRowsPerPage);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(kMappingRowsPerPage); ++r) {
        const std::uint32_t id = kActionBindsFirstRowId + r;
        const std::size_t n = first + r;
        if (n >= state.rows.size()) {
            widgets.push_back(action_binds_widget(id, kWidgetLabel, 420 + r, ""));
            continue;
        }
        const MappingRow& row = state.rows[n];
        Widget widget = action_binds_widget(id, kMappingRowKind, 420 + r, "New Mapping");
        if (row.placeholder) {
            widget.secondary_text = "Press to choose input.";
            widget.bg_color = {30, 60, 42, 255};
            widget.focus_color = {120, 230, 170, 255};
        } else {
            widget.label = texts.emplace_back("Input: " + row.label).c_str();
            widget.secondary_text = "Press to change or clear.";
        }
        // Sends the index among all rows, not the slot: slot 2 of page 1 sends 6, which the pick
        // handler looks up directly.
        widget.on_activate = action_binds_call(action_binds_pick_id, static_cast<std::int32_t>(n));
        widget.on_left = previous;
        widget.on_right = next;
        // The rows form a chain through neighbouring ids; the first leads up to Reset and the last
        // down to Back.
        action_binds_links(widget, r == 0 ? kActionBindsResetId : id - 1,
                           r + 1 == kMappingRowsPerPage ? kActionBindsBackId : id + 1, kActionBindsPreviousId,
                           kActionBindsNextId);
        widgets.push_back(widget);
    }

    Widget back = action_binds_widget(kActionBindsBackId, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    // Up goes to the last row, 1720 + 4 - 1 = 1723, which exists because the rows fill whole
    // pages.
    action_binds_links(back, kActionBindsFirstRowId + kMappingRowsPerPage - 1, kActionBindsBackId,
                       kActionBindsPreviousId, kActionBindsNextId);
    widgets.push_back(back);

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = kActionBindsFirstRowId;
    return view;
}

void action_binds_step_page(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->state == nullptr)
        return;
    auto& state = *static_cast<ActionBindsPageState*>(context->state);
    // The step arrives unsigned, so -1 comes in as 4294967295 and the cast restores it. The inner
    // max keeps the upper bound at 0 when page_count is still 0.
    state.page = std::max(
        0, std::min(state.page + static_cast<std::int32_t>(value), std::max(state.page_count - 1, 0)));
    state.page_label =
        state.page_count < 1 ? std::string("Page 0 / 0") : list_page_label(state.page, state.page_count);
}

void action_binds_pick_input(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->ctx == nullptr || context->stack == nullptr ||
        context->state == nullptr)
        return;
    const auto& state = *static_cast<const ActionBindsPageState*>(context->state);
    const auto index = static_cast<std::int32_t>(value);
    // The index refers to the rows of the last build. A value too large for the signed type turns
    // negative in the cast and is refused as well.
    if (index < 0 || static_cast<std::size_t>(index) >= state.rows.size())
        return;
    const MappingRow& row = state.rows[static_cast<std::size_t>(index)];
    BindEdit& edit = context->ctx->binds_edit;
    edit.kind = state.kind;
    edit.action_id = state.action_id;
    // -1 says that no existing bind was picked; otherwise this is the position in the profile's
    // list for this kind.
    edit.bind_index = row.placeholder ? -1 : row.bind_index;
    push_page_with_arg(*context->stack, kChooseInputPageId, context->arg);
}

void action_binds_reset(PageContext* context, std::uint32_t)
{
    if (context == nullptr || context->ctx == nullptr || context->state == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    const auto& state = *static_cast<const ActionBindsPageState*>(context->state);
    // Looked up again by id instead of kept from the build, so a profile that is no longer there
    // ends the reset quietly.
    BindsProfile* profile = ctx.find_binds_profile(ctx.binds_edit.binds_profile_id);
    if (profile == nullptr)
        return;
    // Only the binds of this kind and action are meant. state.rows keeps the old rows until the
    // next build reads the profile.
    bind_clear_action(*profile, static_cast<BindKind>(state.kind), state.action_id);
    save_binds_profile_reported(ctx, *profile, "Bindings reset");
}
