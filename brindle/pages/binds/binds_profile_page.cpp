/*
 * Shows one binds profile as a searchable, paged list: a name field, a reset row and a row per
 * registered action with the inputs bound to it. The profile is looked up on each build by the id
 * in ctx.binds_edit, so that id must be set before the page opens. The items are made once per
 * visit, the search turns them into a list of indexes, and the current page of those becomes
 * widgets, which are coloured afterwards. A changed name is saved from within the build itself.
 * Pressing an action row fills in ctx.binds_edit and pushes the action mappings page.
 */
#include "brindle/pages/binds/binds_profile_page.h"

#include <algorithm>
#include <array>
#include <deque>
#include <new>

#include "brindle/api/binds_profile.h"
#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/input/action_registry_instance.h"
#include "brindle/input/bindable_inputs.h"
#include "brindle/input/binds_profile_edits.h"
#include "brindle/input/input_names.h"
#include "brindle/pages/binds/action_binds_page.h"
#include "brindle/pages/binds/binds_page_save.h"
#include "brindle/pages/lists/list_filter.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/lists/list_widget_set.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

constexpr std::uint32_t kBindsProfileBase = 1600;
constexpr std::uint8_t kBindsProfileRowKind = 6; // a list row
constexpr std::int32_t kBindsProfileRowsPerPage = 4;
// Sizes the bound flags and bounds the colour loop, so both count the same slots of a page.
constexpr std::size_t kBindsProfileRowSlots = kBindsProfileRowsPerPage;
constexpr std::int32_t kProfileNameMaxLength = 32;

// Handler ids, filled in by register_binds_profile_page and read when rows are built; they are 0
// until then, so registration has to come before the first build.
std::uint32_t binds_profile_paging_id = 0;
std::uint32_t binds_profile_open_id = 0;
std::uint32_t binds_profile_reset_id = 0;

PageAction binds_profile_call(std::uint32_t handler, std::int32_t value)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}

// This page's own paging handler: its state is not a profile list's.
void change_binds_profile_page(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->state == nullptr)
        return;
    auto& state = *static_cast<BindsProfilePageState*>(context->state);
    // A backward step arrives as a large unsigned number, and the cast makes it signed again:
    // 4294967295 becomes -1.
    turn_list_page(state.page, state.page_count, state.page_label, state.rows.empty(),
                   static_cast<std::int32_t>(value));
}

void binds_profile_append_item(BindsProfilePageState& state, std::uint32_t kind, std::int32_t id,
                               std::int32_t type, const std::string& label, const std::string& description)
{
    state.items.push_back(BindsProfileRow{kind, id, type, label, description});
}

// Every input bound to the row's action, in the kind's list order, duplicates kept. The
// profile's by-target indexes hold each target's binds in that same order.
void binds_profile_bound_text(std::string& text, const BindsProfile& profile, const BindsProfileRow& row)
{
    // The three lists hold different bind types, hence one loop for each. Any type other than 0 or
    // 1 is read as a 2D axis.
    if (row.action_type == 0) {
        for (const ButtonBind& bind : profile.inputs_for_action(row.action_id))
            append_bound_input_name(text, row, bind.code);
    } else if (row.action_type == 1) {
        for (const Axis1dBind& bind : profile.binds_for_axis_1d(row.action_id))
            append_bound_input_name(text, row, bind.code);
    } else {
        for (const Axis2dBind& bind : profile.binds_for_axis_2d(row.action_id))
            append_bound_input_name(text, row, bind.code);
    }
}

void binds_profile_colour_row(Widget& widget, PageColour background, PageColour text, PageColour focus)
{
    widget.bg_color = background;
    widget.text_color = text;
    widget.focus_color = focus;
}

// The pointer goes into the vector, so it holds only until widgets are added or cleared. Null
// means that no widget has the id.
Widget* binds_profile_row_widget(std::vector<Widget>& widgets, std::uint32_t id)
{
    for (Widget& widget : widgets)
        if (widget.id == id)
            return &widget;
    return nullptr;
}

} // namespace

void register_binds_profile_page(BrindleContext& ctx)
{
    binds_profile_paging_id = add_page_handler(ctx.handlers, change_binds_profile_page);
    binds_profile_open_id = add_page_handler(ctx.handlers, open_action_binds_page);
    binds_profile_reset_id = add_page_handler(ctx.handlers, reset_binds_profile_to_defaults);
    PageDesc desc;
    desc.id = kBindsProfilePageId;
    desc.layout_id = 4;
    // The init function constructs the state in memory it is handed, so size and alignment must be
    // those of the very type it constructs.
    desc.state_size = sizeof(BindsProfilePageState);
    desc.state_align = alignof(BindsProfilePageState);
    desc.init = init_binds_profile_page_state;
    desc.destroy = destroy_binds_profile_page_state;
    desc.build = build_binds_profile_page;
    register_page(ctx.pages, desc);
}

void init_binds_profile_page_state(void* state)
{
    new (state) BindsProfilePageState();
}

void destroy_binds_profile_page_state(void* state)
{
    // Ends the strings and vectors of the state only; the memory itself was passed in and is not
    // freed here.
    static_cast<BindsProfilePageState*>(state)->~BindsProfilePageState();
}

void build_binds_profile_rows(BindsProfilePageState& state)
{
    state.items.clear();
    binds_profile_append_item(state, kBindsRowName, 0, 0, "Profile Name", "");
    binds_profile_append_item(state, kBindsRowReset, 0, 0, "Reset to Defaults", "");
    // The numbers 0, 1 and 2 given below are kept as action_type, which later picks the profile's
    // bind list and the input catalogue, and becomes binds_edit.kind when the row is opened.
    const ActionRegistry& registry = action_registry();
    for (const ActionInfo& info : registry.button_actions())
        binds_profile_append_item(state, kBindsRowAction, info.id, 0, info.name, info.category);
    for (const ActionInfo& info : registry.axes_1d())
        binds_profile_append_item(state, kBindsRowAction, info.id, 1, info.name, info.category);
    for (const ActionInfo& info : registry.axes_2d())
        binds_profile_append_item(state, kBindsRowAction, info.id, 2, info.name, info.category);
}

void refilter_binds_profile_rows(BindsProfilePageState& state)
{
    state.rows.clear();
    const std::string query = lower_ascii(state.search_text);
    // The name and reset rows are searched like the others, so a query can hide them too. The
    // space keeps the end of a label from running into the start of its category.
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        const BindsProfileRow& item = state.items[i];
        if (list_filter_matches(query, item.label + " " + item.description))
            state.rows.push_back(static_cast<std::int32_t>(i));
    }
    repage_list(state.page, state.page_count, state.page_label, state.rows.size(), kBindsProfileRowsPerPage,
                true);
}

void append_bound_input_name(std::string& text, const BindsProfileRow& row, std::int32_t input_code)
{
    if (!text.empty())
        text += ", ";
    // The catalogue holds the same names, made once: no text is made per bind and frame.
    const std::vector<BindableInput>& catalogue = bindable_inputs(row.action_type);
    // The code is tried as a position first, and the entry counts only if it carries that same
    // code: code 5 takes catalogue[5].name when catalogue[5].code is 5. A negative code, one past
    // the end or a mismatch gets its name from gamepad_input_name.
    const auto at = static_cast<std::size_t>(input_code);
    if (input_code >= 0 && at < catalogue.size() && catalogue[at].code == input_code)
        text += catalogue[at].name;
    else
        text += gamepad_input_name(row.action_type, static_cast<std::uint32_t>(input_code));
}

PageView build_binds_profile_page(const PageContext& context)
{
    // Static, because the widgets hold plain pointers to text that must outlive this call. Each
    // build clears both, so whatever points into them is good only until the next build.
    static std::vector<Widget> widgets;
    static std::deque<std::string> texts;
    widgets.clear();
    texts.clear();
    if (context.ctx == nullptr || context.state == nullptr)
        return PageView{};
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<BindsProfilePageState*>(context.state);
    BindsProfile* profile = ctx.find_binds_profile(ctx.binds_edit.binds_profile_id);
    if (profile == nullptr)
        return PageView{};
    if (state.items.empty())
        build_binds_profile_rows(state);
    // Fills the field on the first build, and again whenever it is emptied, so an empty text is
    // never taken as a new name.
    if (state.rename_text.empty())
        state.rename_text = profile->name;
    // With the search unchanged, the filter still runs when rows is empty, as on the first build,
    // or shorter than items. It is skipped only when each item is already listed: 30 rows for 30
    // items.
    if (state.search_text != state.applied_search) {
        state.applied_search = state.search_text;
        refilter_binds_profile_rows(state);
    } else if (state.rows.empty() || state.rows.size() != state.items.size()) {
        refilter_binds_profile_rows(state);
    }
    state.profile_title = profile->name.empty() ? std::string("Unnamed profile") : profile->name;

    ListWidgetSet set;
    set.base = kBindsProfileBase;
    set.title = "Binds Profile";
    set.count_text = state.profile_title.c_str();
    set.search_text = &state.search_text;
    set.search_hint = "Search actions...";
    set.page_label = &state.page_label;
    set.page = state.page;
    set.page_count = state.page_count;
    set.row_count = state.rows.size();
    set.rows_per_page = kBindsProfileRowsPerPage;
    set.paging_handler = binds_profile_paging_id;
    // One reference for the row callback, so it needs no storage of its own.
    struct RowSource {
        const BindsProfilePageState& state;
        const BindsProfile& profile;
        std::size_t first;
        // One flag per slot of the page, set by the row callback and read by the colour loop, so
        // the binds are not gathered twice.
        std::array<bool, kBindsProfileRowSlots> bound{};
    } source{state, *profile, static_cast<std::size_t>(state.page) * kBindsProfileRowSlots};
    set.row = [&source](std::size_t n) {
        // n counts filtered rows and the value found there counts items. If the search leaves
        // items 4 and 9, row 1 is item 9, and 9 is what the open handler receives.
        const auto index = source.state.rows[n];
        const BindsProfileRow& item = source.state.items[static_cast<std::size_t>(index)];
        ListRow row;
        row.kind = kBindsProfileRowKind;
        row.label = item.label.c_str();
        if (item.row_kind == kBindsRowName) {
            row.kind = kWidgetTextField;
            row.secondary_text = "Select to rename this profile.";
        } else if (item.row_kind == kBindsRowReset) {
            row.secondary_text = "Clear all bindings for this profile.";
            row.on_activate = binds_profile_call(binds_profile_reset_id, 0);
        } else {
            // A deque keeps its elements in place as it grows, so the c_str() pointers of earlier
            // rows stay good. In a vector, growth would move the strings and could leave those
            // pointers dangling.
            std::string& bound = texts.emplace_back();
            binds_profile_bound_text(bound, source.profile, item);
            row.secondary_text = "Unbound";
            if (bound.empty()) {
                texts.pop_back();
            } else {
                // Turns a row number into a slot: on page 2 first is 8, so row 10 sets bound[2].
                // The array has room only for rows of the current page.
                source.bound[n - source.first] = true;
                row.secondary_text = bound.c_str();
            }
            row.on_activate = binds_profile_call(binds_profile_open_id, index);
        }
        return row;
    };
    const std::uint32_t focus = append_list_widgets(set, widgets);

    // The rows' colours and the name field, which the standard row does not carry.
    const std::size_t first = source.first;
    // Runs after append_list_widgets, since the widgets must exist to be coloured. The second test
    // stops at the end of a short last page: with 10 rows and first at 8, only slots 0 and 1 are
    // visited.
    for (std::size_t i = 0; i < kBindsProfileRowSlots && first + i < state.rows.size(); ++i) {
        Widget* widget =
            binds_profile_row_widget(widgets, kBindsProfileBase + 20 + static_cast<std::uint32_t>(i));
        if (widget == nullptr)
            continue;
        const BindsProfileRow& item = state.items[static_cast<std::size_t>(state.rows[first + i])];
        if (item.row_kind == kBindsRowName) {
            // The widget edits the state's own string, so typed text is still there on the next
            // build, when it is compared with the profile's name.
            widget->edit_text = &state.rename_text;
            widget->edit_max_len = kProfileNameMaxLength;
            binds_profile_colour_row(*widget, {28, 36, 68, 255}, {220, 220, 230, 255}, {140, 200, 255, 255});
        } else if (item.row_kind == kBindsRowReset) {
            binds_profile_colour_row(*widget, {88, 70, 28, 255}, {220, 220, 230, 255}, {255, 210, 120, 255});
        } else if (source.bound[i]) {
            binds_profile_colour_row(*widget, {30, 60, 42, 255}, {220, 220, 230, 255}, {120, 230, 170, 255});
        } else {
            binds_profile_colour_row(*widget, {70, 18, 18, 255}, {230, 210, 210, 255}, {200, 90, 90, 255});
        }
    }

    // A typed name is the profile's only once the file took it; a refused one is tried
    // again only after the text changes, never once a frame.
    if (state.rename_text != state.refused_name)
        state.refused_name.clear();
    // If "Foo" is refused, refused_name holds "Foo" and this test fails on later builds; once the
    // text is "Foo2", the lines above clear it and a save is tried.
    if (!state.rename_text.empty() && state.rename_text != profile->name && state.refused_name.empty()) {
        // The new name goes into a copy and that copy is written, so a refused save leaves the
        // loaded profile with its old name.
        BindsProfile renamed = *profile;
        renamed.name = state.rename_text;
        // A loaded profile the file lacks (its save was refused) still owns its name here.
        const bool taken = std::any_of(ctx.settings.binds_profiles.begin(), ctx.settings.binds_profiles.end(),
                                       [&renamed](const BindsProfile& other) {
                                           return other.id != renamed.id && other.name == renamed.name;
                                       });
        if (taken)
            report_binds_save_failure(ctx,
                                      "binds: the name \"" + renamed.name + "\" belongs to another profile");
        if (!taken && save_binds_profile_reported(ctx, renamed, nullptr))
            profile->name = state.rename_text;
        else
            state.refused_name = state.rename_text;
    }
    return list_page_view(widgets, focus);
}

void open_action_binds_page(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->ctx == nullptr || context->stack == nullptr ||
        context->state == nullptr)
        return;
    const auto& state = *static_cast<const BindsProfilePageState*>(context->state);
    // The value is an index into items, not rows, so a search that changes the rows after the
    // press was set up cannot redirect it.
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || static_cast<std::size_t>(index) >= state.items.size())
        return;
    const BindsProfileRow& item = state.items[static_cast<std::size_t>(index)];
    if (item.row_kind != kBindsRowAction)
        return;
    BindEdit& edit = context->ctx->binds_edit;
    edit.kind = item.action_type;
    edit.action_id = item.action_id;
    // No existing bind is chosen yet; this also drops an index left over from an action opened
    // earlier.
    edit.bind_index = -1;
    push_page_with_arg(*context->stack, kActionBindsPageId, context->arg);
}

void reset_binds_profile_to_defaults(PageContext* context, std::uint32_t)
{
    if (context == nullptr || context->ctx == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    BindsProfile* profile = ctx.find_binds_profile(ctx.binds_edit.binds_profile_id);
    if (profile == nullptr)
        return;
    // Unlike a rename, this edits the loaded profile before the save, so the next build shows the
    // result even if the write is refused.
    reset_binds_to_defaults(*profile);
    save_binds_profile_reported(ctx, *profile, "Binds reset to defaults");
}
