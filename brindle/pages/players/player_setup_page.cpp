/*
 * Builds the setup page of one local player and handles its buttons. Registration adds five
 * handlers and keeps their ids in file-wide variables, which the build puts into the widgets'
 * actions, so it has to run before the first build. Each build refreshes the players, selects the
 * one given by the page's argument and lays out its widgets from the context anew. A row's action
 * reaches one of the open handlers, which pushes a chooser for the same player, while removing the
 * player pops the page.
 */
#include "brindle/pages/players/player_setup_page.h"

#include <deque>
#include <new>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/players/player_chooser_pages.h"
#include "brindle/players/player_labels.h"

namespace {

constexpr std::uint8_t kSetupRowKind = 6;
constexpr const char* kPlayersLockedText = "Player changes locked while game is running";

std::uint32_t user_profile_chooser_handler_id = 0;
std::uint32_t binds_profile_chooser_handler_id = 0;
std::uint32_t input_settings_chooser_handler_id = 0;
std::uint32_t input_devices_chooser_handler_id = 0;
std::uint32_t remove_player_handler_id = 0;

PageAction setup_call(std::uint32_t handler)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    return action;
}

Widget setup_widget(std::uint32_t id, std::uint8_t kind, std::uint8_t role, std::uint32_t slot,
                    const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.tab_role = role;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

// Passes this page's argument on, so the chooser works on the same player index. Without a context
// or a stack the press does nothing.
void open_chooser(PageContext* context, std::uint32_t page)
{
    if (context == nullptr || context->stack == nullptr)
        return;
    push_page_with_arg(*context->stack, page, context->arg);
}

} // namespace

// Constructs the state in memory the caller supplies, which has to meet the size and alignment
// given in the page's descriptor.
void init_player_setup_state(void* state)
{
    new (state) PlayerSetupPageState();
}

void destroy_player_setup_state(void* state)
{
    static_cast<PlayerSetupPageState*>(state)->~PlayerSetupPageState();
}

void register_player_setup_page(BrindleContext& ctx)
{
    PageHandlerTable& table = ctx.handlers;
    user_profile_chooser_handler_id = add_page_handler(table, open_user_profile_chooser);
    binds_profile_chooser_handler_id = add_page_handler(table, open_binds_profile_chooser);
    input_settings_chooser_handler_id = add_page_handler(table, open_input_settings_chooser);
    input_devices_chooser_handler_id = add_page_handler(table, open_input_devices_chooser);
    remove_player_handler_id = add_page_handler(table, remove_setup_player);
    PageDesc desc;
    desc.id = kPlayerSetupPage;
    desc.layout_id = 4;
    desc.state_size = sizeof(PlayerSetupPageState);
    desc.state_align = alignof(PlayerSetupPageState);
    desc.init = init_player_setup_state;
    desc.destroy = destroy_player_setup_state;
    desc.build = build_player_setup_page;
    register_page(ctx.pages, desc);
}

void reset_player_setup_paging(PlayerSetupPageState& state)
{
    state.page = 0;
    state.page_count = 1;
    state.page_label = "Page 1 / 1";
}

PageView build_player_setup_page(const PageContext& context)
{
    // Static because the returned view points at the widgets and the widgets at the texts. Both
    // stay valid until the next build, which clears and refills them, so an earlier view must not
    // be used after that.
    static std::vector<Widget> widgets;
    // A deque leaves its elements in place when it grows at the end; in a vector, growth could
    // move a short string and leave an earlier c_str() dangling.
    static std::deque<std::string> texts;
    widgets.clear();
    texts.clear();
    PageView view;
    view.layout_id = 4;
    if (context.ctx == nullptr || context.state == nullptr)
        return view;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<PlayerSetupPageState*>(context.state);
    const std::int32_t p = context.arg;

    // Refreshed before anything below reads the player count, the lock or the profiles, so the
    // page shows them as they are after the refresh.
    ctx.refresh_players();
    ctx.select_local_player(p);
    const bool locked = ctx.session.players_locked;
    const bool several = ctx.session.players.size() > 1;
    const bool can_remove = several && !locked;
    reset_player_setup_paging(state);

    const auto text = [&](std::string value) { return texts.emplace_back(std::move(value)).c_str(); };
    widgets.push_back(setup_widget(2500, kWidgetLabel, 0, 401, text(player_label(ctx, p))));
    widgets.push_back(setup_widget(2501, kWidgetLabel, 0, 402, locked ? kPlayersLockedText : "Player setup"));
    Widget page_label = setup_widget(2502, kWidgetLabel, 0, 406, state.page_label.c_str());
    widgets.push_back(page_label);
    Widget previous = setup_widget(2503, kWidgetLabel, 1, 404, "");
    previous.nav_down = 2520;
    widgets.push_back(previous);
    Widget next = setup_widget(2504, kWidgetLabel, 2, 405, "");
    next.nav_down = 2520;
    widgets.push_back(next);
    if (several) {
        Widget remove = setup_widget(2524, kWidgetButton, 0, 403, "Remove Player");
        // Both cases keep id 2524 and its slot, so the focus links to the button hold while
        // changes are locked; the locked one gets no action.
        if (can_remove) {
            remove.secondary_text = "Remove this local player.";
            remove.bg_color = {74, 26, 30, 255};
            remove.focus_color = {255, 120, 120, 255};
            remove.on_activate = setup_call(remove_player_handler_id);
        } else {
            remove.secondary_text = "Player changes locked while game is running.";
            remove.bg_color = {30, 30, 36, 255};
            remove.text_color = {150, 150, 165, 255};
            remove.focus_color = {120, 120, 135, 255};
        }
        remove.nav_down = 2520;
        widgets.push_back(remove);
    }

    const LocalPlayer* player = ctx.local_player(p);
    const std::size_t devices = player != nullptr ? player->inputs.size() : 0;
    struct SetupRow {
        const char* label;
        std::string help;
        std::uint32_t handler;
    };
    const SetupRow rows[] = {
        {"User Profile", profile_name_or_missing(ctx.player_user_profile(p)),
         user_profile_chooser_handler_id},
        {"Binds Profile", profile_name_or_missing(ctx.player_binds_profile(p)),
         binds_profile_chooser_handler_id},
        {"Input Settings", profile_name_or_missing(ctx.player_input_settings(p)),
         input_settings_chooser_handler_id},
        {"Input Devices", "Assigned devices: " + std::to_string(devices), input_devices_chooser_handler_id},
    };
    for (std::uint32_t i = 0; i < 4; ++i) {
        Widget row = setup_widget(2520 + i, kSetupRowKind, 0, 420 + i, rows[i].label);
        // The rows array ends with this function, so the help text is copied into texts before the
        // widget keeps a pointer to it. The label is a literal and needs no copy.
        row.secondary_text = text(rows[i].help);
        row.on_activate = setup_call(rows[i].handler);
        // Chains the rows for focus: row 0 goes up to 2524 only if that button was added, row 2
        // (id 2522) has 2521 above and 2523 below, and row 3 goes down to Back.
        row.nav_up = i > 0 ? 2520 + i - 1 : (several ? 2524u : 0u);
        row.nav_down = i < 3 ? 2520 + i + 1 : 2530u;
        widgets.push_back(row);
    }
    Widget back = setup_widget(2530, kWidgetButton, 0, 430, "Back");
    back.on_activate.type = kPageActionPop;
    back.nav_up = 2523;
    widgets.push_back(back);

    // Taken after the last push_back, since growth can move the vector's storage.
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = several ? 2524 : 2520;
    return view;
}

void open_user_profile_chooser(PageContext* context, std::uint32_t)
{
    open_chooser(context, kUserProfileChooserPage);
}

void open_binds_profile_chooser(PageContext* context, std::uint32_t)
{
    open_chooser(context, kBindsProfileChooserPage);
}

void open_input_settings_chooser(PageContext* context, std::uint32_t)
{
    open_chooser(context, kInputSettingsChooserPage);
}

void open_input_devices_chooser(PageContext* context, std::uint32_t)
{
    open_chooser(context, kInputDevicesChooserPage);
}

void remove_setup_player(PageContext* context, std::uint32_t)
{
    if (context == nullptr || context->ctx == nullptr || context->stack == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    // Tested here as well, because the button on screen was built from the lock as it stood then.
    // The page stays open in this case.
    if (ctx.session.players_locked) {
        ctx.session.status_text = kPlayersLockedText;
        return;
    }
    ctx.remove_local_player(context->arg);
    pop_page(*context->stack);
}
