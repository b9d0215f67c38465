/*
 * Builds four chooser pages from one function: three pick a profile for a player, the fourth
 * assigns input devices. The kind selects titles, handlers and the list to show, while the page's
 * argument names the player. Registration stores the handler ids that later builds put into the
 * widgets' actions, so it must run before the first build. A selected row sends its list index to
 * a handler, which checks it again, applies it and, for profiles, closes the page. The paging
 * handlers change the page number in the page state, from which the next build takes its rows.
 */
#include "brindle/pages/players/player_chooser_pages.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/players/player_labels.h"

namespace {

constexpr std::uint8_t kChooserRowKind = 6;
constexpr std::int32_t kChooserUser = 0;
constexpr std::int32_t kChooserBinds = 1;
constexpr std::int32_t kChooserInputSettings = 2;
constexpr std::int32_t kChooserDevices = 3;
// The kinds index the tables below, so a new one needs an entry in each of them, plus cases in
// chooser_item_count and chooser_row_texts, whose default branches take other kinds for devices.
constexpr std::size_t kChooserKinds = 4;

// Shared by the whole process, not kept per context: a later registration overwrites the ids that
// builds read.
std::uint32_t chooser_paging_handlers[kChooserKinds] = {};
std::uint32_t chooser_select_handlers[kChooserKinds] = {};

constexpr const char* kChooserTitles[kChooserKinds] = {"Choose User Profile", "Choose Binds Profile",
                                                       "Choose Input Settings", "Assign Input Devices"};
// Only three entries: the devices kind returns from chooser_row_texts before this table is read.
constexpr const char* kChooserCurrentHelps[3] = {"Current user profile.", "Current binds profile.",
                                                 "Current input settings."};

std::size_t chooser_item_count(const BrindleContext& ctx, std::int32_t kind)
{
    switch (kind) {
    case kChooserUser:
        return ctx.settings.user_profiles.size();
    case kChooserBinds:
        return ctx.settings.binds_profiles.size();
    case kChooserInputSettings:
        return ctx.settings.input_settings_profiles.size();
    default:
        return ctx.input_devices.sources.size();
    }
}

// The row's label and help for item k; the help is empty without player p.
void chooser_row_texts(const BrindleContext& ctx, std::int32_t kind, std::int32_t p, std::size_t k,
                       std::string& label, std::string& help)
{
    // May be null. The ids below then fall back to 0 but are not compared, because the help is
    // only written for an existing player.
    const LocalPlayer* player = ctx.local_player(p);
    std::int32_t item_id = 0;
    std::int32_t player_id = 0;
    switch (kind) {
    case kChooserUser:
        label = ctx.settings.user_profiles[k].name;
        item_id = ctx.settings.user_profiles[k].id;
        player_id = player != nullptr ? player->user_profile_id : 0;
        break;
    case kChooserBinds:
        label = ctx.settings.binds_profiles[k].name;
        item_id = ctx.settings.binds_profiles[k].id;
        player_id = player != nullptr ? player->binds_profile_id : 0;
        break;
    case kChooserInputSettings:
        label = ctx.settings.input_settings_profiles[k].name;
        item_id = ctx.settings.input_settings_profiles[k].id;
        player_id = player != nullptr ? player->input_settings_profile_id : 0;
        break;
    default: {
        // A player can hold several devices, so this asks about each source instead of comparing
        // one current id.
        const InputSource& source = ctx.input_devices.sources[k];
        label = gamepad_label(source);
        if (player != nullptr)
            help = ctx.player_has_input(p, source) ? "Assigned. Select to remove."
                                                   : "Not assigned. Select to add.";
        return;
    }
    }
    if (player != nullptr)
        help = item_id == player_id ? kChooserCurrentHelps[kind] : "Select for this player.";
}

// The value stays signed here, so -1 can mean one page back.
PageAction chooser_call(std::uint32_t handler, std::int32_t value)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}

// Made in place at the list's end: a widget is a few hundred bytes, and copies of them
// were most of a build's time.
Widget& chooser_widget(std::vector<Widget>& widgets, std::uint32_t id, std::uint8_t kind, std::uint32_t slot,
                       const char* label)
{
    // The reference lasts only until the list grows beyond its capacity; the builder finishes with
    // each widget before adding the next.
    Widget& widget = widgets.emplace_back();
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

void change_chooser_page(PageContext* context, std::uint32_t value, std::int32_t kind)
{
    if (context == nullptr || context->ctx == nullptr || context->state == nullptr)
        return;
    auto& state = *static_cast<PlayerChooserPageState*>(context->state);
    // The inner maximum keeps the upper bound from falling below 0 when there are no pages. On the
    // last of three pages, index 2, a step of +1 gives 3 and is held at 2; a step of -1 on page 0
    // stays at 0.
    state.page =
        std::clamp(state.page + static_cast<std::int32_t>(value), 0, std::max(state.page_count - 1, 0));
    // Counts the items afresh, as the list may have changed since the build, and brings page
    // number, count and label back into agreement.
    repage_player_chooser(state, chooser_item_count(*context->ctx, kind));
}

// The item's index, or -1 when the value names none of the kind's items.
std::int32_t chooser_item(PageContext* context, std::uint32_t value, std::int32_t kind)
{
    if (context == nullptr || context->ctx == nullptr)
        return -1;
    const auto k = static_cast<std::int32_t>(value);
    // A row's value dates from the last build, and the list may have become shorter since. Values
    // above the signed range turn negative in the cast and are refused as well.
    if (k < 0 || static_cast<std::size_t>(k) >= chooser_item_count(*context->ctx, kind))
        return -1;
    return k;
}

} // namespace

void init_player_chooser_state(void* state)
{
    // The state holds strings, so the raw block needs a real constructor call before any build
    // assigns to them.
    new (state) PlayerChooserPageState();
}

void destroy_player_chooser_state(void* state)
{
    // Releases the strings' memory but not the block the state lies in.
    static_cast<PlayerChooserPageState*>(state)->~PlayerChooserPageState();
}

void register_player_profile_pages(BrindleContext& ctx)
{
    PageHandlerTable& table = ctx.handlers;
    // The position in each table must match the kind that the handler passes on, or a page would
    // turn or choose from another kind's list.
    chooser_paging_handlers[kChooserUser] = add_page_handler(table, change_user_profile_chooser_page);
    chooser_paging_handlers[kChooserBinds] = add_page_handler(table, change_binds_profile_chooser_page);
    chooser_paging_handlers[kChooserInputSettings] =
        add_page_handler(table, change_input_settings_chooser_page);
    chooser_paging_handlers[kChooserDevices] = add_page_handler(table, change_input_devices_chooser_page);
    chooser_select_handlers[kChooserUser] = add_page_handler(table, choose_user_profile);
    chooser_select_handlers[kChooserBinds] = add_page_handler(table, choose_binds_profile);
    chooser_select_handlers[kChooserInputSettings] = add_page_handler(table, choose_input_settings);
    chooser_select_handlers[kChooserDevices] = add_page_handler(table, toggle_input_device);
    const std::pair<std::uint32_t, PageDesc::BuildFn> pages[] = {
        {kUserProfileChooserPage, build_user_profile_chooser},
        {kBindsProfileChooserPage, build_binds_profile_chooser},
        {kInputSettingsChooserPage, build_input_settings_chooser},
        {kInputDevicesChooserPage, build_input_devices_chooser},
    };
    for (const auto& [id, build] : pages) {
        PageDesc desc;
        desc.id = id;
        desc.layout_id = 4;
        // Size and alignment describe the block that the init callback constructs into, so they
        // must name the same type.
        desc.state_size = sizeof(PlayerChooserPageState);
        desc.state_align = alignof(PlayerChooserPageState);
        desc.init = init_player_chooser_state;
        desc.destroy = destroy_player_chooser_state;
        desc.build = build;
        register_page(ctx.pages, desc);
    }
}

void repage_player_chooser(PlayerChooserPageState& state, std::size_t n)
{
    repage_list(state.page, state.page_count, state.page_label, n, kPlayerChooserRows, false);
}

PageView build_player_profile_page(const PageContext& context, std::int32_t kind)
{
    // Shared by all four pages: a build of any of them overwrites the widgets and row texts of the
    // one before.
    static std::vector<Widget> widgets;
    // Assigned in place at every build, so that steady builds allocate nothing.
    static std::array<std::string, 2 * kPlayerChooserRows> texts;
    widgets.clear();
    widgets.reserve(9); // the page's nine widgets
    PageView view;
    view.layout_id = 4;
    // A bad context or kind gives a view with the layout but no widgets. The kind is checked here
    // because it indexes the tables below.
    if (context.ctx == nullptr || context.state == nullptr || kind < 0 ||
        static_cast<std::size_t>(kind) >= kChooserKinds)
        return view;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<PlayerChooserPageState*>(context.state);
    const std::int32_t p = context.arg;
    const auto kind_index = static_cast<std::size_t>(kind);

    // Comes before the counting and the player lookups, so that label, rows and help texts all see
    // the refreshed players.
    ctx.refresh_players();
    const std::size_t n = chooser_item_count(ctx, kind);
    // Must precede every use of the page number, since a shrunken list may have left it past the
    // end.
    repage_player_chooser(state, n);

    chooser_widget(widgets, 2600, kWidgetLabel, 401, kChooserTitles[kind_index]);
    // Kept in the page state because the widget holds only a pointer to the characters.
    state.player_text = player_label(ctx, p);
    chooser_widget(widgets, 2601, kWidgetLabel, 402, state.player_text.c_str());
    chooser_widget(widgets, 2603, kWidgetLabel, 406, state.page_label.c_str());

    const std::uint32_t paging = chooser_paging_handlers[kind_index];
    // Pages count from 0: on page 1 of 3 both directions exist, on page 0 only the next, on page 2
    // only the previous.
    const bool has_previous = state.page >= 1;
    const bool has_next = state.page + 1 < state.page_count;
    const PageAction previous = has_previous ? chooser_call(paging, -1) : PageAction{};
    const PageAction next = has_next ? chooser_call(paging, 1) : PageAction{};
    // Widened to 64 bits so that neither the product nor the subtraction after it can overflow.
    const std::int64_t first_item = static_cast<std::int64_t>(state.page) * kPlayerChooserRows;
    // With three rows a page and 7 items, page 2 starts at item 6 and fills one row. An empty list
    // gives 0.
    const auto filled = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(n) - first_item, 0, kPlayerChooserRows));
    // Without items both ends of the row range become the Back button, so focus and navigation
    // still have a valid target.
    const std::uint32_t first = filled > 0 ? 2620 : 2630;
    const std::uint32_t last = filled > 0 ? 2620 + filled - 1 : 2630;

    // Where there is no page to turn to, the marker stays in the list as an empty label, keeping
    // the widget count and ids the same on every page.
    Widget& previous_marker = chooser_widget(widgets, 2604, has_previous ? kWidgetButton : kWidgetLabel, 404,
                                             has_previous ? "<" : "");
    previous_marker.tab_role = 1;
    previous_marker.on_activate = previous;
    previous_marker.nav_down = first;
    // Links the two markers only when the other is a button; 0 means no neighbour.
    previous_marker.nav_right = has_next ? 2605 : 0;
    Widget& next_marker =
        chooser_widget(widgets, 2605, has_next ? kWidgetButton : kWidgetLabel, 405, has_next ? ">" : "");
    next_marker.tab_role = 2;
    next_marker.on_activate = next;
    next_marker.nav_down = first;
    next_marker.nav_left = has_previous ? 2604 : 0;

    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kPlayerChooserRows); ++i) {
        // Row ids run up from 2620 and Back is 2630, so more than ten rows would collide with it.
        const std::uint32_t id = 2620 + i;
        const std::uint32_t slot = 420 + i;
        // Unused rows become blank labels, so their layout slots are still taken and nothing in
        // them can be activated.
        if (i >= filled) {
            chooser_widget(widgets, id, kWidgetLabel, slot, "");
            continue;
        }
        // The index within the whole list, not the page: row 1 of page 2, at three rows a page, is
        // item 7.
        const auto k = static_cast<std::size_t>(first_item) + i;
        std::string& label = texts[2 * i];
        std::string& help = texts[2 * i + 1];
        // The string is reused between builds, and chooser_row_texts leaves it untouched without a
        // player, so an old help would show up again.
        help.clear();
        chooser_row_texts(ctx, kind, p, k, label, help);
        Widget& row = chooser_widget(widgets, id, kChooserRowKind, slot, label.c_str());
        row.secondary_text = help.c_str();
        row.on_activate = chooser_call(chooser_select_handlers[kind_index], static_cast<std::int32_t>(k));
        // Left and right turn the page from any filled row; at either end the action is the
        // default one.
        row.on_left = previous;
        row.on_right = next;
        // Up from the first row leads to the previous marker when it is a button, and down from
        // the last filled row skips the blank ones to Back.
        row.nav_up = i > 0 ? id - 1 : (has_previous ? 2604u : 0u);
        row.nav_down = i + 1 < filled ? id + 1 : 2630u;
    }
    Widget& back = chooser_widget(widgets, 2630, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    back.nav_up = last;

    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    // The first row, or Back when the list is empty.
    view.default_focus = first;
    return view;
}

PageView build_user_profile_chooser(const PageContext& context)
{
    return build_player_profile_page(context, kChooserUser);
}

PageView build_binds_profile_chooser(const PageContext& context)
{
    return build_player_profile_page(context, kChooserBinds);
}

PageView build_input_settings_chooser(const PageContext& context)
{
    return build_player_profile_page(context, kChooserInputSettings);
}

PageView build_input_devices_chooser(const PageContext& context)
{
    return build_player_profile_page(context, kChooserDevices);
}

void change_user_profile_chooser_page(PageContext* context, std::uint32_t value)
{
    change_chooser_page(context, value, kChooserUser);
}

void change_binds_profile_chooser_page(PageContext* context, std::uint32_t value)
{
    change_chooser_page(context, value, kChooserBinds);
}

void change_input_settings_chooser_page(PageContext* context, std::uint32_t value)
{
    change_chooser_page(context, value, kChooserInputSettings);
}

void change_input_devices_chooser_page(PageContext* context, std::uint32_t value)
{
    change_chooser_page(context, value, kChooserDevices);
}

// Passes on the profile's id, not its index. The page closes only when the context accepts the
// choice; otherwise it stays open for another.
void choose_user_profile(PageContext* context, std::uint32_t value)
{
    const std::int32_t k = chooser_item(context, value, kChooserUser);
    if (k < 0)
        return;
    BrindleContext& ctx = *context->ctx;
    if (ctx.set_player_user_profile(context->arg, ctx.settings.user_profiles[static_cast<std::size_t>(k)].id))
        pop_page(*context->stack);
}

void choose_binds_profile(PageContext* context, std::uint32_t value)
{
    const std::int32_t k = chooser_item(context, value, kChooserBinds);
    if (k < 0)
        return;
    BrindleContext& ctx = *context->ctx;
    if (ctx.set_player_binds_profile(context->arg,
                                     ctx.settings.binds_profiles[static_cast<std::size_t>(k)].id))
        pop_page(*context->stack);
}

void choose_input_settings(PageContext* context, std::uint32_t value)
{
    const std::int32_t k = chooser_item(context, value, kChooserInputSettings);
    if (k < 0)
        return;
    BrindleContext& ctx = *context->ctx;
    if (ctx.set_player_input_settings(context->arg,
                                      ctx.settings.input_settings_profiles[static_cast<std::size_t>(k)].id))
        pop_page(*context->stack);
}

// Does not pop, unlike the profile handlers, so several devices can be switched in turn on the
// same page.
void toggle_input_device(PageContext* context, std::uint32_t value)
{
    const std::int32_t k = chooser_item(context, value, kChooserDevices);
    if (k < 0)
        return;
    BrindleContext& ctx = *context->ctx;
    // A copy: the toggle re-detects the sources first.
    const InputSource source = ctx.input_devices.sources[static_cast<std::size_t>(k)];
    ctx.add_player_input(context->arg, source);
}
