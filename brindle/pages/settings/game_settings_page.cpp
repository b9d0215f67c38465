/*
 * Shows the settings the game supplies through its session callbacks, four to a page, and sends
 * changes back the same way. The build and both handlers first ask the game for the entries again
 * and re-page them, so an index is checked against the current list. The build packs entry and
 * direction into one handler value, which step_game_setting unpacks before it calls the game's
 * setter. Settings owned by the host get no step actions on a joined member's page, and the step
 * handler refuses them too.
 */
#include "brindle/pages/settings/game_settings_page.h"

#include <algorithm>
#include <deque>
#include <new>

#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/core/page_stack.h"
#include "brindle/pages/lists/list_paging.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

constexpr std::int32_t kGameSettingsRows = 4;

std::uint32_t game_settings_page_handler = 0;
std::uint32_t game_settings_step_handler = 0;

// A member of a session that someone else hosts.
bool joined_not_hosting(const BrindleContext& ctx)
{
    return ctx.session.in_session && !ctx.session.hosting;
}

// The option the entry stands on, kept inside its options as the selector shows it.
std::int32_t shown_option(const GameSettingEntry& entry)
{
    // With no options last is -1, and the inner max keeps the upper bound at 0, as clamp needs a
    // range that is not reversed. The result is then 0, which is no valid index, so callers test
    // for empty options first.
    const auto last = static_cast<std::int32_t>(entry.options.size()) - 1;
    return std::clamp(entry.current_option, 0, std::max(last, 0));
}

PageAction game_settings_call(std::uint32_t handler, std::int32_t value)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    action.value = value;
    return action;
}

Widget game_settings_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

} // namespace

void init_game_settings_page_state(void* state)
{
    new (state) GameSettingsPageState();
}

void destroy_game_settings_page_state(void* state)
{
    static_cast<GameSettingsPageState*>(state)->~GameSettingsPageState();
}

void register_game_settings_page(BrindleContext& ctx)
{
    game_settings_page_handler = add_page_handler(ctx.handlers, change_game_settings_page);
    game_settings_step_handler = add_page_handler(ctx.handlers, step_game_setting);
    PageDesc desc;
    desc.id = kGameSettingsPage;
    desc.layout_id = 4;
    desc.state_size = sizeof(GameSettingsPageState);
    desc.state_align = alignof(GameSettingsPageState);
    desc.init = init_game_settings_page_state;
    desc.destroy = destroy_game_settings_page_state;
    desc.build = build_game_settings_page;
    register_page(ctx.pages, desc);
}

// Needs a context whose ctx is set; the callers check that. Without a provider the list stays
// empty, and it is still re-paged so that the page count and label match.
void refresh_game_setting_entries(const PageContext& context, GameSettingsPageState& state)
{
    state.entries.clear();
    BrindleContext& ctx = *context.ctx;
    const SessionCallbacks& callbacks = ctx.session_callbacks;
    if (callbacks.game_settings != nullptr)
        callbacks.game_settings(callbacks.user, ctx.session, state.entries);
    repage_game_settings(state);
}

void repage_game_settings(GameSettingsPageState& state)
{
    repage_list(state.page, state.page_count, state.page_label, state.entries.size(), kGameSettingsRows,
                false);
}

void change_game_settings_page(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->ctx == nullptr || context->state == nullptr)
        return;
    auto& state = *static_cast<GameSettingsPageState*>(context->state);
    refresh_game_setting_entries(*context, state);
    // The delta travels as unsigned, so -1 arrives as 4294967295 and the cast turns it back. The
    // page is clamped against the count just refreshed, and the second re-paging brings the label
    // in line with the new page.
    state.page =
        std::clamp(state.page + static_cast<std::int32_t>(value), 0, std::max(state.page_count - 1, 0));
    repage_game_settings(state);
}

// The value is the entry's index times ten plus a digit: 9 steps back, another digit steps forward
// by that much. So 69 is entry 6 one back, and 61 is entry 6 one forward. An index outside the
// refreshed list is ignored.
void step_game_setting(PageContext* context, std::uint32_t value)
{
    if (context == nullptr || context->ctx == nullptr || context->state == nullptr)
        return;
    BrindleContext& ctx = *context->ctx;
    auto& state = *static_cast<GameSettingsPageState*>(context->state);
    refresh_game_setting_entries(*context, state);
    const auto v = static_cast<std::int32_t>(value);
    const std::int32_t d = v % 10;
    const std::int32_t e = v / 10;
    std::int32_t step = 0;
    if (d == 9)
        step = -1;
    else if (v < -9)
        return;
    else
        step = d;
    if (e < 0 || static_cast<std::size_t>(e) >= state.entries.size())
        return;
    const GameSettingEntry& entry = state.entries[static_cast<std::size_t>(e)];
    const SessionCallbacks& callbacks = ctx.session_callbacks;
    if (entry.options.empty() || callbacks.set_game_setting == nullptr)
        return;
    if (entry.host_owned && joined_not_hosting(ctx)) {
        push_notification_default(ctx, "Only the host can change that setting");
        return;
    }
    // Not zero, as empty options returned above. Adding n before the second remainder keeps a
    // backward step in range: with 3 options, from option 0, -1 % 3 is -1, plus 3 is 2, so the
    // step wraps to the last option.
    const auto n = static_cast<std::int32_t>(entry.options.size());
    // From the option shown, not a stored index outside the options.
    const std::int32_t index = ((step + shown_option(entry)) % n + n) % n;
    // The entry held in the state is left as it is; a new value shows once a later refresh gets it
    // from the game.
    if (!callbacks.set_game_setting(callbacks.user, ctx.session, entry.key.c_str(), entry.tag, index))
        push_notification_default(ctx, "Could not change lobby setting");
}

PageView build_game_settings_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    // Copies: a step asks the game again, which replaces the entries before the next build.
    static std::deque<std::string> texts;
    widgets.clear();
    texts.clear();
    PageView view;
    view.layout_id = 4;
    if (context.ctx == nullptr || context.state == nullptr)
        return view;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<GameSettingsPageState*>(context.state);
    const auto text = [](const std::string& value) { return texts.emplace_back(value).c_str(); };

    ctx.refresh_players();
    // Has to come before the status text, the page label and the paging buttons, which all depend
    // on the entries and on the page this sets.
    refresh_game_setting_entries(context, state);
    const bool read_only = joined_not_hosting(ctx);
    if (state.entries.empty())
        state.status_text = "No game lobby config provider registered";
    else if (read_only)
        state.status_text = "Joined room. Host-owned settings are read-only.";
    else
        state.status_text = "Game settings are provided by the game";

    widgets.push_back(game_settings_widget(2800, kWidgetLabel, 401, "Game Settings"));
    widgets.push_back(game_settings_widget(2801, kWidgetLabel, 402, state.status_text.c_str()));
    widgets.push_back(game_settings_widget(2802, kWidgetLabel, 406, state.page_label.c_str()));
    const bool has_previous = state.page >= 1;
    const bool has_next = state.page + 1 < state.page_count;
    Widget previous =
        game_settings_widget(2803, has_previous ? kWidgetButton : kWidgetLabel, 404, has_previous ? "<" : "");
    previous.tab_role = 1;
    if (has_previous)
        previous.on_activate = game_settings_call(game_settings_page_handler, -1);
    Widget next =
        game_settings_widget(2804, has_next ? kWidgetButton : kWidgetLabel, 405, has_next ? ">" : "");
    next.tab_role = 2;
    if (has_next)
        next.on_activate = game_settings_call(game_settings_page_handler, 1);
    const std::uint32_t up = has_previous ? 2803 : (has_next ? 2804 : 0);

    std::vector<Widget> rows;
    std::vector<std::size_t> filled;
    for (std::int32_t i = 0; i < kGameSettingsRows; ++i) {
        const std::uint32_t id = 2820 + static_cast<std::uint32_t>(i);
        const std::uint32_t slot = 420 + static_cast<std::uint32_t>(i);
        // The entry's index in the whole list: row 2 of page 1 is 1 * 4 + 2 = 6. Rows past the end
        // become blank labels, so the page has four rows either way.
        const std::int64_t e = static_cast<std::int64_t>(state.page) * kGameSettingsRows + i;
        if (e >= static_cast<std::int64_t>(state.entries.size())) {
            rows.push_back(game_settings_widget(id, kWidgetLabel, slot, ""));
            continue;
        }
        const GameSettingEntry& entry = state.entries[static_cast<std::size_t>(e)];
        Widget row = game_settings_widget(id, kWidgetChoice, slot, text(entry.label));
        row.secondary_text = text(entry.description);
        // The guard is needed because shown_option gives 0 even for an entry without options.
        if (!entry.options.empty())
            row.value_text = text(entry.options[static_cast<std::size_t>(shown_option(entry))].label);
        if (!(entry.host_owned && read_only)) {
            const auto base = static_cast<std::int32_t>(e) * 10;
            row.on_left = game_settings_call(game_settings_step_handler, base + 9);
            row.on_right = game_settings_call(game_settings_step_handler, base + 1);
        }
        filled.push_back(rows.size());
        rows.push_back(row);
    }
    // Focus links skip blank rows, so filled keeps the positions of the real ones. With no entries
    // the paging widgets lead straight to Back, which also gets the default focus.
    const std::uint32_t first = filled.empty() ? 2830 : rows[filled.front()].id;
    previous.nav_down = first;
    previous.nav_right = has_next ? 2804 : 0;
    next.nav_down = first;
    next.nav_left = has_previous ? 2803 : 0;
    for (std::size_t j = 0; j < filled.size(); ++j) {
        Widget& row = rows[filled[j]];
        row.nav_up = j > 0 ? rows[filled[j - 1]].id : up;
        row.nav_down = j + 1 < filled.size() ? rows[filled[j + 1]].id : 2830;
    }
    // Added only now, because push_back copies the widget and links set afterwards would not reach
    // the copy.
    widgets.push_back(previous);
    widgets.push_back(next);
    widgets.insert(widgets.end(), rows.begin(), rows.end());
    Widget back = game_settings_widget(2830, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    back.nav_up = filled.empty() ? up : rows[filled.back()].id;
    widgets.push_back(back);

    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = first;
    return view;
}
