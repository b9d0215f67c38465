/*
 * Builds the lobby page from the session and carries out its start, host, join and leave buttons.
 * Each build works out anew whether this machine is offline, hosting or joined to another host,
 * and picks widgets, texts and focus links to match. The buttons carry handler ids set at
 * registration, which must come before the first build. Starting splits on the same state: a local
 * or hosting player starts the game once the players are ready, while a joined one enters only
 * when the host's game is running.
 */
#include "brindle/online/pages/session_page.h"

#include <vector>

#include "brindle/core/brindle_context.h"
#include "brindle/core/page_stack.h"
#include "brindle/core/session_rules.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/online_session.h"
#include "brindle/pages/menus/trivial_page_state.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"
#include "brindle/pages/settings/game_settings_page.h"

// Zero until register_session_page has run.
std::uint32_t session_start_handler = 0;
std::uint32_t session_host_handler = 0;
std::uint32_t session_online_handler = 0;
std::uint32_t session_leave_handler = 0;

namespace {

// These repeat the values of kPlayersPageId, kHostSessionPageId and kOnlineMenuPageId, so a change
// to one of those must be made here too.
constexpr std::uint32_t kPlayersPage = 0x80002;
constexpr std::uint32_t kHostSessionPage = 0x80009;
constexpr std::uint32_t kOnlineMenuPage = 0x8000c;
constexpr std::uint8_t kWidgetLink = 6;

// In a session run by another machine. Both being offline and hosting give false, which is why
// session_start_action can treat those two together.
bool joined(const SessionState& s)
{
    return s.in_session && !s.hosting;
}

// Decides what the page shows. The start action is wider: it takes connection candidates in place
// of the endpoint.
bool host_ready(const SessionState& s)
{
    return session_is_in_game(s.descriptor) && !s.descriptor.realtime_endpoint.empty();
}

// The members on the other machines: the game's list once it reported one.
std::int32_t remote_count(const SessionState& s)
{
    return count_other_members(s.remote_players_reported ? s.remote_players : s.room_members, s.member_id);
}

// Two local players and one remote give "2 local, 1 remote player"; with no remote the text ends
// after "2 local".
std::string player_counts(const SessionState& s, std::int32_t remote)
{
    std::string text = std::to_string(s.players.size()) + " local";
    if (remote > 0)
        text += ", " + std::to_string(remote) + " remote player" + (remote == 1 ? "" : "s");
    return text;
}

PageAction session_push(std::uint32_t page)
{
    PageAction action;
    action.type = kPageActionPush;
    action.arg = page;
    return action;
}

PageAction session_call(std::uint32_t handler)
{
    PageAction action;
    action.type = kPageActionCallHandler;
    action.arg = handler;
    return action;
}

Widget session_widget(std::uint32_t id, std::uint8_t kind, std::uint32_t slot, const char* label)
{
    Widget widget;
    widget.id = id;
    widget.kind = kind;
    widget.layout_slot = slot;
    widget.label = label;
    return widget;
}

// Starting the game means running the first main menu handler with the same page context. The id
// is read at the moment of the call, so the one registered then is used.
void run_start_handler(PageContext* context)
{
    BrindleContext& ctx = *context->ctx;
    call_handler(ctx.handlers, context, ctx.main_menu_handlers[0], 0);
}

} // namespace

// The page keeps nothing between builds, so it uses the shared trivial state with zeroing and an
// empty destroy.
void register_session_page(BrindleContext& ctx)
{
    session_start_handler = add_page_handler(ctx.handlers, session_start_action);
    session_host_handler = add_page_handler(ctx.handlers, session_host_action);
    session_online_handler = add_page_handler(ctx.handlers, open_online_page);
    session_leave_handler = add_page_handler(ctx.handlers, session_leave_action);
    PageDesc desc;
    desc.id = kSessionPageId;
    desc.layout_id = 4;
    desc.state_size = kTrivialPageStateSize;
    desc.state_align = kTrivialPageStateAlign;
    desc.init = zero_page_state_init;
    desc.destroy = noop_page_state_destroy;
    desc.build = build_session_page;
    register_page(ctx.pages, desc);
}

// For callers without a remote count. The page build has one already and calls the counted form,
// which saves walking the members twice.
std::string session_status_line(BrindleContext& ctx)
{
    return session_status_line_counted(ctx, remote_count(ctx.session));
}

// Appends just the parts that are known. A direct session without name, endpoint or candidate,
// with one local player and a cap of 4, reads "Players 1/4 | Lobby Joinable | 1 local".
std::string session_status_line_counted(BrindleContext& ctx, std::int32_t remote)
{
    const SessionState& s = ctx.session;
    if (!s.in_session)
        return "Set up local players, host a session, or join a game.";
    // Built every frame: one string, appended in place.
    std::string line;
    line.reserve(160);
    const auto part = [&line](const std::string& text) {
        if (!line.empty())
            line += " | ";
        line += text;
    };
    if (!s.display_name.empty())
        part(shown_peer_text(s.display_name));
    if (!s.room_code.empty())
        part(shown_peer_text(s.room_code));
    // The host is named only to a guest in a public room; the first member marked as host is
    // taken.
    if (!s.room_code.empty() && joined(s)) {
        const RoomMember* host = nullptr;
        for (const RoomMember& member : s.room_members) {
            if (member.is_host) {
                host = &member;
                break;
            }
        }
        part(host != nullptr && !host->display_name.empty() ? "Host " + shown_peer_text(host->display_name)
                                                            : std::string("Host Host"));
    }
    if (!s.endpoint.empty())
        part(shown_peer_text(s.endpoint));
    if (!s.connect_candidate.empty())
        part("via " + s.connect_candidate);
    const std::int32_t players = session_player_count(s);
    // A cap of zero or less is shown as 1, so one player then reads "Players 1/1".
    part("Players " + std::to_string(players) + "/" + std::to_string(s.max_players > 0 ? s.max_players : 1));
    // The order matters: a running game reads "In Game" even at the cap. "Full" needs both a room
    // code and a positive cap, so 4/4 is full in a room, while a direct session at 4/4 stays
    // "Lobby Joinable".
    if (session_is_in_game(s.descriptor))
        part("In Game");
    else if (!s.room_code.empty() && s.max_players > 0 && players >= s.max_players)
        part("Full");
    else
        part("Lobby Joinable");
    part(player_counts(s, remote));
    return line;
}

PageView build_session_page(const PageContext& context)
{
    // Kept static because the returned view and its widgets point into them; they hold good until
    // the next build.
    static std::vector<Widget> widgets;
    static std::vector<PageAction> actions;
    static std::vector<std::string> texts;
    widgets.clear();
    actions.clear();
    texts.clear();
    // The widgets point into the texts: they must not move while the build adds them.
    if (texts.capacity() < 8)
        texts.reserve(8);

    BrindleContext& ctx = *context.ctx;
    // Done before the session is read, so the player counts below are current.
    ctx.refresh_players();
    const SessionState& s = ctx.session;
    const bool offline = !s.in_session;
    const bool hosting = s.in_session && s.hosting;
    const bool public_room = !s.room_code.empty();

    Widget title = session_widget(200, kWidgetLabel, 401, "Lobby");
    title.secondary_text =
        joined(s) ? (host_ready(s) ? "Joined room. Ready to play." : "Joined room. Waiting for host.")
                  : "Session setup";
    widgets.push_back(title);

    const char* status_label =
        offline   ? "Offline lobby"
        : hosting ? (public_room ? "Currently Public Hosting via brindle-roomd" : "Currently Direct Hosting")
                  : (public_room ? "Joined Public Game" : "Joined Direct Game");
    // Four texts are added in all, within the eight reserved. Adding more than that would need a
    // larger reserve.
    texts.push_back(status_label);
    Widget status = session_widget(207, kWidgetLabel, 432, texts.back().c_str());
    // Counted once and used in both the status line and the Players entry, so the two agree.
    const std::int32_t remote = remote_count(s);
    texts.push_back(session_status_line_counted(ctx, remote));
    status.secondary_text = texts.back().c_str();
    status.text_right_aligned = 1;
    status.text_wrapped = 1;
    widgets.push_back(status);

    texts.push_back("Players");
    Widget players = session_widget(201, kWidgetLink, 420, texts.back().c_str());
    std::string players_text =
        player_counts(s, remote) + ". Select to manage profiles, binds, devices, and connected players.";
    if (s.players_locked)
        players_text += " Player add/remove is locked while the game is running.";
    texts.push_back(std::move(players_text));
    players.secondary_text = texts.back().c_str();
    players.on_activate = session_push(kPlayersPage);
    players.nav_down = 202;
    widgets.push_back(players);

    Widget settings = session_widget(202, kWidgetButton, 421, "Game Settings");
    settings.on_activate = session_push(kGameSettingsPage);
    settings.nav_up = 201;
    // The widget below depends on the state: 203 and 204 exist only offline, 208 only in a
    // session. A link has to name one that this build adds.
    settings.nav_down = offline ? 203 : 208;
    widgets.push_back(settings);

    if (offline) {
        Widget host = session_widget(203, kWidgetButton, 422, "Host Game");
        host.on_activate = session_call(session_host_handler);
        host.nav_up = 202;
        host.nav_down = 204;
        widgets.push_back(host);
        Widget join = session_widget(204, kWidgetButton, 423, "Join Game");
        join.on_activate = session_call(session_online_handler);
        join.nav_up = 203;
        join.nav_down = 206;
        widgets.push_back(join);
    } else {
        Widget leave = session_widget(208, kWidgetButton, 424, hosting ? "Stop Hosting" : "Leave Session");
        leave.secondary_text = hosting ? "Close the hosted session before joining elsewhere."
                                       : "Disconnect from the current session.";
        leave.on_activate = session_call(session_leave_handler);
        leave.nav_up = 202;
        leave.nav_down = 206;
        widgets.push_back(leave);
    }

    Widget start = session_widget(205, kWidgetButton, 431, offline ? "Start Local Game" : "Start Game");
    start.nav_up = offline ? 204 : 208;
    start.nav_left = 206;
    // While the host is not ready the button stays visible but gets no action, so pressing it
    // starts nothing.
    if (joined(s) && !host_ready(s)) {
        start.label = "Waiting For Host";
        start.secondary_text = "Only the host can start the game.";
        start.bg_color = {0x1e, 0x1e, 0x24, 255};
        start.text_color = {0x96, 0x96, 0xa5, 255};
        start.focus_color = {0x78, 0x78, 0x87, 255};
    } else if (joined(s)) {
        start.label = "Play";
        start.secondary_text = "Host state is ready.";
        start.on_activate = session_call(session_start_handler);
        start.bg_color = {0x1e, 0x3c, 0x2a, 255};
        start.focus_color = {0x78, 0xe6, 0xaa, 255};
    } else {
        start.on_activate = session_call(session_start_handler);
    }
    widgets.push_back(start);

    Widget back = session_widget(206, kWidgetButton, 430, "Back");
    back.on_activate.type = kPageActionPop;
    // Back and Start share the bottom row. Both go up to the last button above them, which is 204
    // offline and 208 in a session.
    back.nav_up = offline ? 204 : 208;
    back.nav_right = 205;
    widgets.push_back(back);

    PageView view;
    view.layout_id = 4;
    view.widgets = widgets.data();
    view.widget_count = widgets.size();
    view.actions = actions.data();
    view.action_count = actions.size();
    // Players is added in every state, so this focus target exists in each build.
    view.default_focus = 201;
    return view;
}

void session_start_action(PageContext* context, std::uint32_t)
{
    BrindleContext& ctx = *context->ctx;
    SessionState& s = ctx.session;
    std::string message;
    if (!joined(s)) {
        // The check fills the message with its reason, which is both notified and kept as the
        // status; nothing has been changed or started by then.
        if (!ctx.check_players_ready(message)) {
            ctx.push_notification(message, 3);
            s.status_text = message;
            return;
        }
        std::string status = "Starting local game";
        if (s.in_session) {
            // The phase is set before the poll, so the poll already works with a session that is
            // in game.
            s.descriptor.session_phase = "in_game";
            poll_matchmaking_now(ctx);
            ctx.push_notification("Host started game", 1);
            // Read again after the poll, so the text follows the session as the poll left it.
            status = s.in_session && s.hosting ? "Host started game" : "Starting local game";
        }
        // Set before the handler runs, so a status written by the handler is not overwritten.
        s.status_text = status;
        run_start_handler(context);
        return;
    }
    // Either a realtime endpoint or at least one connection candidate will do, but the host's game
    // must be running as well.
    const bool way_in =
        !s.descriptor.realtime_endpoint.empty() || !s.descriptor.connection_candidates.empty();
    if (way_in && session_is_in_game(s.descriptor)) {
        s.status_text = "Entering hosted game";
        run_start_handler(context);
        return;
    }
    // Reached when the session changed between the build and the press, for instance back to the
    // lobby phase. The player stays on this page.
    ctx.push_notification("Waiting For Host To Start", 0);
    s.status_text = "Waiting For Host To Start";
}

void session_host_action(PageContext* context, std::uint32_t)
{
    // The page offers "Host Game" only offline, but a session may have been joined since that
    // build. A machine that is already hosting passes this test and gets the Host Session page.
    if (joined(context->ctx->session)) {
        context->ctx->push_notification("Only the host can host another game", 2);
        return;
    }
    push_page(*context->stack, kHostSessionPage);
}

void session_leave_action(PageContext* context, std::uint32_t)
{
    BrindleContext& ctx = *context->ctx;
    std::string message;
    // The call supplies the message, so notification and status come after it; the status written
    // here is the one that remains.
    leave_session(ctx, message);
    ctx.push_notification(message, 0);
    ctx.session.status_text = message;
}

void open_online_page(PageContext* context, std::uint32_t)
{
    push_page_with_arg(*context->stack, kOnlineMenuPage, 0);
}
