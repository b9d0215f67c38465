#include "brindle/online/pages/host_session_page.h"

#include <algorithm>
#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/online_session.h"
#include "brindle/online/pages/online_page_widgets.h"
#include "brindle/online/pages/online_pages.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

void block_host_button(Widget& widget)
{
    widget.bg_color = kOnlineBlockedBg;
    widget.text_color = kOnlineBlockedText;
    widget.focus_color = kOnlineBlockedFocus;
}

using PageHostOperation = bool (*)(BrindleContext& context, std::uint16_t port, std::string& out);

void host_from_page(PageContext* context, std::int32_t visibility, PageHostOperation host)
{
    BrindleContext& ctx = *context->ctx;
    SessionState& session = ctx.session;
    std::string message;
    if (!ctx.check_players_ready(message)) {
        session.status_text = message;
        ctx.push_notification(message, 3);
        return;
    }
    session.visibility = visibility;
    const auto& state = *static_cast<const OnlinePageState*>(context->state);
    const std::string error = check_port_text(state);
    if (!error.empty()) {
        session.status_text = error;
        session.last_error = error;
        ctx.push_notification(error, 3);
        return;
    }
    const std::uint16_t port = *parse_port_text(state.port_text);
    std::string result;
    if (host(ctx, port, result)) {
        ctx.push_notification(result, 1);
        pop_page(*context->stack);
    } else {
        ctx.push_notification(result, 3);
    }
}

} // namespace

void host_public_session(PageContext* context, std::uint32_t)
{
    host_from_page(context, 1, host_room);
}

void host_direct_session(PageContext* context, std::uint32_t)
{
    host_from_page(context, 0, host_direct_game);
}

PageView build_host_session_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    static std::string public_help;
    static std::string session_help;
    static std::string cap_text;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<OnlinePageState*>(context.state);
    ctx.refresh_players();
    sync_online_page_from_session(state, ctx.session);
    SessionState& session = ctx.session;

    widgets.clear();
    const std::string error = check_port_text(state);
    state.status_line = !error.empty()                 ? error
                        : !session.status_text.empty() ? shown_peer_text(session.status_text)
                                                       : std::string("Network session setup");
    // Shown clamped; the stored cap is the session's to keep.
    cap_text = std::to_string(std::clamp(session.max_players, 1, kOnlineMaxPlayersCap));

    widgets.push_back(online_widget(2700, kWidgetLabel, 401, "Host Session"));
    widgets.push_back(online_widget(2701, kWidgetLabel, 402, state.status_line.c_str()));
    Widget name = online_widget(2720, kWidgetTextField, 420, "Room Name");
    name.secondary_text = "Shown in the public server browser.";
    name.edit_text = &session.display_name;
    name.edit_max_len = 48;
    name.placeholder = "Room Name";
    name.nav_down = 2721;
    widgets.push_back(name);
    Widget port = online_widget(2721, kWidgetTextField, 421, "Host Port");
    port.secondary_text = "UDP port used by direct and public hosting.";
    port.edit_text = &state.port_text;
    port.edit_max_len = 6;
    port.placeholder = "35355";
    port.nav_up = 2720;
    port.nav_down = 2732;
    widgets.push_back(port);
    Widget cap = online_widget(2732, kWidgetChoice, 422, "Max Players");
    cap.secondary_text = "Session-wide player cap advertised to the room backend.";
    cap.value_text = cap_text.c_str();
    cap.on_left = online_call(online_adjust_max_players_handler, -1);
    cap.on_right = online_call(online_adjust_max_players_handler, +1);
    cap.nav_up = 2721;
    cap.nav_down = 2730;
    widgets.push_back(cap);

    Widget host_public = online_widget(2724, kWidgetButton, 424, "Host Public");
    if (error.empty()) {
        public_help = "Lists this game on the configured room server.";
        host_public.on_activate = online_call(online_host_public_handler, 0);
    } else {
        public_help = error;
        block_host_button(host_public);
    }
    host_public.secondary_text = public_help.c_str();
    host_public.nav_up = 2732;
    host_public.nav_left = 2730;
    host_public.nav_right = 2723;
    widgets.push_back(host_public);

    Widget session_button = online_widget(2723, kWidgetButton, 431, "Host Direct");
    if (session.in_session) {
        session_button.label = session.hosting ? "Stop Hosting" : "Leave Session";
        session_help = session.hosting ? "Close the hosted session before joining elsewhere."
                                       : "Disconnect from the current session.";
        session_button.on_activate = online_call(online_leave_handler, 0);
    } else if (error.empty()) {
        session_help = "Starts direct/private hosting without listing this game.";
        session_button.on_activate = online_call(online_host_direct_handler, 0);
    } else {
        session_help = error;
        block_host_button(session_button);
    }
    session_button.secondary_text = session_help.c_str();
    session_button.nav_up = 2732;
    session_button.nav_left = 2724;
    widgets.push_back(session_button);

    Widget back = online_widget(2730, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    back.nav_up = 2732;
    back.nav_right = 2724;
    widgets.push_back(back);

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = 2720;
    return view;
}
