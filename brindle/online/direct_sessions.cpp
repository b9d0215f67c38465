/*
 * Runs sessions that are reached by address instead of through a room: hosting, joining, and the
 * game's later reports about them, all written into the context's one SessionState. The host
 * program's callbacks do the transport work, and this code turns their answers into session
 * fields, status text and notifications. A join can finish at once or stay pending; a pending one
 * sets transport_joining, and on_direct_join_succeeded or handle_host_unreachable then settles it.
 * Those two also take reports for a room join's transport, which transport_join_for_room tells
 * apart.
 */
#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/core/session_rules.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/online_session.h"

namespace {

// ConnectPhase values held as plain integers, so they must stay in step with that enum: 4 is
// trying_lan_direct, 9 connected, 10 failed.
constexpr std::int32_t kPhaseDirect = 4; // trying_lan_direct
constexpr std::int32_t kPhaseJoined = 9;
constexpr std::int32_t kPhaseLost = 10;

// Puts one text in all three places a failure is read from and returns false, so a caller can fail
// in a single return statement. A caller may build the text from out itself, because the finished
// string exists before out is overwritten.
bool direct_fail(SessionState& session, const std::string& text, std::string& out)
{
    session.status_text = text;
    session.last_error = text;
    out = text;
    return false;
}

std::string direct_reason_or(const std::string& prefix, const std::string& reason,
                             const std::string& otherwise)
{
    return reason.empty() ? otherwise : prefixed_message(prefix, reason);
}

// Out of any room, with no members of either view.
void drop_room_and_players(SessionState& session)
{
    // An empty room_code is what marks a session as direct for update_remote_players, so a stale
    // code here would make a joined player's reports be ignored.
    session.room_code.clear();
    session.member_id.clear();
    session.host_secret.clear();
    session.room_members.clear();
    session.remote_players.clear();
    session.player_count = 0;
    session.remote_players_reported = false;
}

} // namespace

bool host_direct_game(BrindleContext& context, std::uint16_t port, std::string& out)
{
    context.refresh_players();
    room_server_url(context);
    SessionState& session = context.session;
    if (!context.check_players_ready(out))
        return false;
    const HostCallbacks& host = context.host_callbacks;
    // Tested before anything is torn down, so a game without this callback keeps its current
    // session and any join under way.
    if (host.host_transport == nullptr)
        return direct_fail(session, "Cannot host direct game: no host callback registered", out);
    // A join not yet finished holds the game's transport: stop it as the joins do.
    if (join_holds_transport(session))
        close_transport(context);
    reset_join_state(context);
    // On failure leave_session has put its reason in out, which becomes the detail after the
    // prefix. Past this point the earlier session is not restored, even if the new transport fails
    // to start.
    if (session.in_session && !leave_session(context, out))
        return direct_fail(session, prefixed_message("Cannot replace hosted session", out), out);
    build_session_descriptor(context);
    const HostTransportResult started = host.host_transport(host.host_transport_user, session, port);
    if (!started.ok)
        return direct_fail(session,
                           direct_reason_or("Cannot host direct game", started.message,
                                            "Cannot host direct game: failed to start transport"),
                           out);
    // Filled only after a successful start, because the endpoint comes from the callback's answer.
    session.endpoint = started.endpoint;
    reset_join_state(context);
    session.direct_port = port;
    session.descriptor.session_phase = "lobby";
    session.descriptor.realtime_endpoint = session.endpoint;
    session.visibility = 0;
    session.in_session = true;
    session.hosting = true;
    drop_room_and_players(session);
    session.status_text = "Hosting direct " + session.endpoint;
    session.last_error.clear();
    out = session.status_text;
    return true;
}

bool join_direct_game(BrindleContext& context, const std::string& host_text, std::uint16_t port,
                      std::string& out)
{
    context.refresh_players();
    room_server_url(context);
    SessionState& session = context.session;
    // A bad address is refused first, while the current session and any pending join are still
    // untouched.
    if (host_text.empty() || port == 0)
        return direct_fail(session, "Cannot join direct game: invalid host or port", out);
    const HostCallbacks& host = context.host_callbacks;
    if (host.join_transport == nullptr)
        return direct_fail(session, "Cannot join direct game: no join callback registered", out);
    if (join_holds_transport(session)) {
        close_transport(context);
        reset_join_state(context);
    }
    if (session.in_session && !leave_session(context, out))
        return direct_fail(session, prefixed_message("Cannot join while leaving current session", out), out);
    build_session_descriptor(context);
    const JoinTransportResult joined =
        host.join_transport(host.join_transport_user, session, host_text.c_str(), port);
    if (!joined.ok)
        return direct_fail(session,
                           direct_reason_or("Cannot join direct game", joined.message,
                                            "Cannot join direct game: failed to reach host"),
                           out);
    session.direct_host = host_text;
    session.direct_port = port;
    // Host "myhost" with port 7777 gives "myhost:7777", which the descriptor and the status text
    // then share.
    session.endpoint = host_text + ":" + std::to_string(port);
    session.descriptor.realtime_endpoint = session.endpoint;
    drop_room_and_players(session);
    session.hosting = false;
    // Pending means the callback has only begun to connect. transport_joining lets the later
    // report pass the guards below, and transport_join_for_room being false sends a success down
    // the direct branch instead of into room registration. in_session stays false until that
    // report arrives.
    if (joined.pending) {
        session.in_session = false;
        session.transport_joining = true;
        session.transport_join_for_room = false;
        session.connecting_endpoint = session.endpoint;
        session.connect_phase = kPhaseDirect;
        session.connect_candidate = candidate_kind_name(1);
        session.status_text = joined.message.empty() ? "Joining direct " + session.endpoint : joined.message;
    } else {
        // The reset must come before the phase and candidate are written, since it forgets joins
        // under way and could otherwise wipe them.
        reset_join_state(context);
        session.in_session = true;
        session.connect_phase = kPhaseJoined;
        session.connect_candidate = candidate_kind_name(1);
        session.status_text = "Joined direct " + session.endpoint;
    }
    session.last_error.clear();
    out = session.status_text;
    return true;
}

void on_direct_join_succeeded(BrindleContext& context, const std::string& text)
{
    context.refresh_players();
    SessionState& session = context.session;
    // A report that arrives when no join is waiting on the transport, such as a repeat, changes
    // nothing.
    if (!session.transport_joining)
        return;
    if (!session.transport_join_for_room) {
        drop_room_and_players(session);
        session.in_session = true;
        session.hosting = false;
        reset_join_state(context);
        session.connect_phase = kPhaseJoined;
        session.status_text = text.empty() ? "Joined direct " + session.endpoint : text;
        session.last_error.clear();
        context.push_notification(session.status_text, 1);
        return;
    }
    // Membership is already being registered, so a second report must not start another
    // registration.
    if (session.join_pending)
        return;
    // Copied because register_room_member takes both by reference while working on the same
    // session, whose join fields may be reset during the call.
    const RoomInfo room = session.pending_room;
    const std::string token = session.join_token;
    std::string failure;
    if (!register_room_member(context, room, token, failure))
        context.push_notification(failure, 3);
}

void handle_host_unreachable(BrindleContext& context, const std::string& text)
{
    context.refresh_players();
    SessionState& session = context.session;
    // An established session has no join in progress, so this report cannot end it; only a
    // connecting direct or room join is failed here.
    if (!session.transport_joining)
        return;
    drop_room_and_players(session);
    session.in_session = false;
    session.hosting = false;
    reset_join_state(context);
    // Written after the reset, so the page shows the failure and not a cleared join.
    session.connect_phase = kPhaseLost;
    session.status_text = text.empty() ? "No server found" : text;
    session.last_error = session.status_text;
    context.push_notification(session.status_text, 3);
}

void update_remote_players(BrindleContext& context, const std::vector<RoomMember>& players, bool announce)
{
    context.refresh_players();
    SessionState& session = context.session;
    // A member of a public room has no say over who is in it.
    if (!session.in_session || (!session.room_code.empty() && !session.hosting))
        return;
    // Set even for an empty list, which keeps "the game reported nobody" distinct from "no report
    // yet".
    session.remote_players_reported = true;
    merge_member_list(context, session.remote_players, players, announce);
    // Local and remote players are kept in separate lists, so 2 local and 3 remote players give 5.
    session.player_count = static_cast<std::int32_t>(session.players.size() + session.remote_players.size());
}

bool kick_direct_player(BrindleContext& context, const RoomMember& member, std::string& out)
{
    context.refresh_players();
    room_server_url(context);
    SessionState& session = context.session;
    if (!session.in_session || !session.hosting)
        return direct_fail(session, "Only the host can kick direct players", out);
    // The host cannot kick itself, whether recognised by its own id or by the is_host mark, and a
    // member without an id cannot be singled out.
    if (member.member_id.empty() || member.member_id == session.member_id || member.is_host)
        return direct_fail(session, "Cannot kick that player", out);
    const HostCallbacks& host = context.host_callbacks;
    if (host.kick_client == nullptr)
        return direct_fail(session, "Direct kick is not available for this game", out);
    // The callback does the removal. This method does not edit remote_players;
    // update_remote_players replaces that list when the game reports its players.
    const CallbackResult kicked = host.kick_client(host.kick_client_user, session, member);
    if (!kicked.ok)
        return direct_fail(session, kicked.message.empty() ? "Cannot kick player" : kicked.message, out);
    out = kicked.message.empty() ? "Kicked " + shown_peer_text(remote_player_name(member)) : kicked.message;
    session.status_text = out;
    session.last_error.clear();
    push_notification_default(context, out);
    return true;
}
