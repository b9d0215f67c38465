#include "brindle/online/pages/join_by_ip_page.h"

#include <string>
#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/pages/online_page_widgets.h"
#include "brindle/online/pages/online_pages.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

bool address_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool continues_address_text(char c)
{
    return address_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
}

} // namespace

bool failure_names_target(std::string_view failure, std::string_view target)
{
    if (target.empty())
        return false;
    for (std::size_t at = failure.find(target); at != std::string_view::npos;
         at = failure.find(target, at + 1)) {
        const std::size_t after = at + target.size();
        // "10.0.0.1:80" inside "110.0.0.1:80" or "10.0.0.1:8080" names another address.
        if (at > 0 && continues_address_text(failure[at - 1]))
            continue;
        if (after < failure.size() && address_digit(failure[after]))
            continue;
        return true;
    }
    return false;
}

PageView build_join_by_ip_page(const PageContext& context)
{
    static std::vector<Widget> widgets;
    static std::string join_help;
    BrindleContext& ctx = *context.ctx;
    auto& state = *static_cast<OnlinePageState*>(context.state);
    ctx.refresh_players();
    sync_online_page_from_session(state, ctx.session);
    const SessionState& session = ctx.session;

    widgets.clear();
    join_help.clear();
    const std::string error = state.host_text.empty() ? std::string(kNoHostText) : check_port_text(state);
    const std::string target = state.host_text + ":" + state.port_text;
    const bool no_server = !session.last_error.empty() && !session.transport_joining &&
                           failure_names_target(session.last_error, target);

    if (session.transport_joining)
        state.status_line = !session.status_text.empty()
                                ? shown_peer_text(session.status_text)
                                : "Joining direct " + shown_peer_text(session.connecting_endpoint);
    else if (!error.empty())
        state.status_line = error;
    else
        state.status_line =
            shown_peer_text(!session.last_error.empty() ? session.last_error : session.status_text);
    if (state.status_line.empty())
        state.status_line = "Direct network join";

    Widget join = online_widget(2723, kWidgetButton, 431, "Join");
    PageAction join_action;
    join_action.type = kPageActionCallHandler;
    join_action.arg = online_join_direct_handler;
    bool blocked = false;
    if (session.transport_joining) {
        join.label = "Joining";
        join_help = "Waiting for host response...";
    } else if (!error.empty()) {
        join.label = no_server ? "No Server Found" : "Join";
        join_help = error;
        blocked = true;
    } else if (no_server) {
        join.label = "No Server Found";
        join_help = "No server found at " + target + ".";
        blocked = true;
    } else if (!session.last_error.empty()) {
        join_help = "Edit the address or retry the join.";
        join.on_activate = join_action;
    } else {
        join_help = "Checks for a server at " + target + ".";
        join.on_activate = join_action;
    }
    if (blocked) {
        join.bg_color = kOnlineBlockedBg;
        join.text_color = kOnlineBlockedText;
        join.focus_color = kOnlineBlockedFocus;
    }
    join.secondary_text = join_help.c_str();
    join.nav_up = 2721;
    join.nav_left = 2730;

    widgets.push_back(online_widget(2700, kWidgetLabel, 401, "Join By IP"));
    widgets.push_back(online_widget(2701, kWidgetLabel, 402, state.status_line.c_str()));
    Widget host = online_widget(2720, kWidgetTextField, 420, "IP / Host");
    host.secondary_text = "Address of the host machine.";
    host.edit_text = &state.host_text;
    host.edit_max_len = 64;
    host.placeholder = "192.168.1.20";
    host.nav_down = 2721;
    widgets.push_back(host);
    Widget port = online_widget(2721, kWidgetTextField, 421, "Port");
    port.secondary_text = "UDP port advertised by the host.";
    port.edit_text = &state.port_text;
    port.edit_max_len = 6;
    port.placeholder = "35355";
    port.nav_up = 2720;
    port.nav_down = 2723;
    widgets.push_back(port);
    widgets.push_back(join);
    Widget back = online_widget(2730, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    back.nav_up = 2721;
    back.nav_right = 2723;
    widgets.push_back(back);

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.default_focus = 2720;
    return view;
}
