#include "brindle/online/pages/online_pages.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/online/online_session.h"
#include "brindle/online/pages/browse_servers_page.h"
#include "brindle/online/pages/host_session_page.h"
#include "brindle/online/pages/join_by_ip_page.h"
#include "brindle/online/pages/online_page_widgets.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

std::uint32_t online_host_direct_handler = 0;
std::uint32_t online_host_public_handler = 0;
std::uint32_t online_leave_handler = 0;
std::uint32_t online_join_direct_handler = 0;
std::uint32_t online_join_listed_handler = 0;
std::uint32_t online_refresh_rooms_handler = 0;
std::uint32_t online_change_room_page_handler = 0;
std::uint32_t online_adjust_max_players_handler = 0;

namespace {

PageAction online_menu_push(std::uint32_t page)
{
    PageAction action;
    action.type = kPageActionPush;
    action.arg = page;
    return action;
}

PageDesc online_page_desc(std::uint32_t id, PageDesc::BuildFn build)
{
    PageDesc desc;
    desc.id = id;
    desc.layout_id = 4;
    desc.state_size = sizeof(OnlinePageState);
    desc.state_align = alignof(OnlinePageState);
    desc.init = init_online_page_state;
    desc.destroy = destroy_online_page_state;
    desc.build = build;
    return desc;
}

// A join still waiting for the game's transport, or for the room server's replies
// before it, is news, not yet a success; only a finished one closes the page, so the
// list shows the join's progress meanwhile.
void report_page_join(PageContext* context, bool ok, const std::string& message)
{
    BrindleContext& ctx = *context->ctx;
    if (!ok) {
        ctx.push_notification(message, 3);
        return;
    }
    const SessionState& s = ctx.session;
    const bool pending = s.transport_joining || s.resolve_pending || s.attempt_pending || s.join_pending;
    ctx.push_notification(message, pending ? 0 : 1);
    if (!pending)
        pop_page(*context->stack);
}

} // namespace

void register_online_pages(BrindleContext& ctx)
{
    online_host_direct_handler = add_page_handler(ctx.handlers, host_direct_session);
    online_host_public_handler = add_page_handler(ctx.handlers, host_public_session);
    online_leave_handler = add_page_handler(ctx.handlers, leave_session_from_page);
    online_join_direct_handler = add_page_handler(ctx.handlers, join_direct_from_page);
    add_page_handler(ctx.handlers, join_room_by_code_from_page);
    online_join_listed_handler = add_page_handler(ctx.handlers, join_listed_room);
    online_refresh_rooms_handler = add_page_handler(ctx.handlers, refresh_rooms_from_page);
    online_change_room_page_handler = add_page_handler(ctx.handlers, change_room_page);
    online_adjust_max_players_handler = add_page_handler(ctx.handlers, adjust_max_players);
    register_page(ctx.pages, online_page_desc(kHostSessionPageId, build_host_session_page));
    register_page(ctx.pages, online_page_desc(kOnlineMenuPageId, build_online_menu_page));
    register_page(ctx.pages, online_page_desc(kJoinByIpPageId, build_join_by_ip_page));
    register_page(ctx.pages, online_page_desc(kBrowseServersPageId, build_browse_servers_page));
}

void init_online_page_state(void* state)
{
    new (state) OnlinePageState();
}

void destroy_online_page_state(void* state)
{
    static_cast<OnlinePageState*>(state)->~OnlinePageState();
}

PageView build_online_menu_page(const PageContext&)
{
    static std::vector<Widget> widgets;
    widgets.clear();
    widgets.push_back(online_widget(2700, kWidgetLabel, 401, "Join Game"));
    widgets.push_back(online_widget(2701, kWidgetLabel, 402, "Choose how to connect to a hosted game"));
    Widget by_ip = online_widget(2726, kWidgetButton, 420, "Join By IP");
    by_ip.secondary_text = "Connect directly to a host address and port.";
    by_ip.on_activate = online_menu_push(kJoinByIpPageId);
    by_ip.nav_down = 2727;
    widgets.push_back(by_ip);
    Widget browse = online_widget(2727, kWidgetButton, 421, "Browse Servers");
    browse.secondary_text = "Find public rooms listed by the configured room server.";
    browse.on_activate = online_menu_push(kBrowseServersPageId);
    browse.nav_up = 2726;
    browse.nav_down = 2730;
    widgets.push_back(browse);
    Widget back = online_widget(2730, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    back.nav_up = 2727;
    widgets.push_back(back);

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = 2726;
    return view;
}

std::optional<std::uint16_t> parse_port_text(std::string_view text)
{
    const std::string owned(text); // strtol needs the terminator
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(owned.c_str(), &end, 10);
    // No digit read leaves end at the start.
    const bool digits = end != owned.c_str();
    if (!digits || errno == ERANGE || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max() || *end != '\0')
        return std::nullopt;
    if (number < 1 || number > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

std::string check_port_text(const OnlinePageState& state)
{
    return parse_port_text(state.port_text) ? std::string() : std::string(kPortRuleText);
}

void sync_online_page_from_session(OnlinePageState& state, const SessionState& session)
{
    if (state.synced_from_session)
        return;
    state.host_text = session.direct_host.empty() ? std::string("127.0.0.1") : session.direct_host;
    state.port_text = session.direct_port > 0 ? std::to_string(session.direct_port) : std::string("35355");
    state.room_code_text = session.room_code;
    state.synced_from_session = true;
}

void refresh_rooms_from_page(PageContext* context, std::uint32_t)
{
    BrindleContext& ctx = *context->ctx;
    std::string message;
    const bool ok = refresh_rooms(ctx, true, message);
    ctx.push_notification(message, ok ? 0 : 3);
}

void join_listed_room(PageContext* context, std::uint32_t value)
{
    BrindleContext& ctx = *context->ctx;
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || static_cast<std::size_t>(index) >= ctx.session.rooms.size())
        return;
    // The join may replace the room list (a leave first, a refresh): keep our own copy.
    const RoomInfo room = ctx.session.rooms[static_cast<std::size_t>(index)];
    std::string message;
    const bool ok = join_resolved_room(ctx, room, message);
    report_page_join(context, ok, message);
}

void join_room_by_code_from_page(PageContext* context, std::uint32_t)
{
    BrindleContext& ctx = *context->ctx;
    const std::string code = static_cast<OnlinePageState*>(context->state)->room_code_text;
    std::string message;
    if (join_room_by_code(ctx, code, message)) {
        ctx.push_notification(message, 1);
        pop_page(*context->stack);
    } else {
        ctx.push_notification(message, 3);
    }
}

void leave_session_from_page(PageContext* context, std::uint32_t)
{
    BrindleContext& ctx = *context->ctx;
    std::string message;
    leave_session(ctx, message);
    ctx.push_notification(message, 0);
}

void join_direct_from_page(PageContext* context, std::uint32_t)
{
    BrindleContext& ctx = *context->ctx;
    SessionState& session = ctx.session;
    const auto& state = *static_cast<const OnlinePageState*>(context->state);
    std::string message;
    if (!ctx.check_players_ready(message)) {
        session.status_text = message;
        ctx.push_notification(message, 3);
        return;
    }
    const std::string error = state.host_text.empty() ? std::string(kNoHostText) : check_port_text(state);
    if (!error.empty()) {
        session.status_text = error;
        session.last_error = error;
        ctx.push_notification(error, 3);
        return;
    }
    // The handler's own copies: the join may run callbacks that touch the page.
    const std::string host = state.host_text;
    const std::uint16_t port = *parse_port_text(state.port_text);
    const bool ok = join_direct_game(ctx, host, port, message);
    report_page_join(context, ok, message);
}

void adjust_max_players(PageContext* context, std::uint32_t value)
{
    std::int32_t& cap = context->ctx->session.max_players;
    const std::int64_t next = std::int64_t{cap} + static_cast<std::int32_t>(value);
    cap = static_cast<std::int32_t>(std::clamp<std::int64_t>(next, 1, kOnlineMaxPlayersCap));
}
