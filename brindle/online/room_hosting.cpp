#include <algorithm>

#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/async_matchmaking.h"
#include "brindle/online/host_transport.h"
#include "brindle/online/online_session.h"

namespace {

constexpr const char* kRemoved = "Removed from online room";

bool hosting_failed(SessionState& session, const std::string& text, std::string& out)
{
    session.status_text = text;
    session.last_error = text;
    out = text;
    return false;
}

void fail_quietly(SessionState& session, const std::string& text)
{
    session.status_text = text;
    session.last_error = text;
}

std::string reason_or(const std::string& prefix, const std::string& reason, const std::string& otherwise)
{
    return reason.empty() ? otherwise : prefixed_message(prefix, reason);
}

std::int32_t at_least_one(std::int32_t players)
{
    return players > 0 ? players : 1;
}

std::int32_t not_negative(std::int32_t players)
{
    return std::max(players, 0);
}

void forget_remote_players(SessionState& session)
{
    session.remote_players.clear();
    session.remote_players_reported = false;
}

} // namespace

RoomInfo describe_hosted_room(BrindleContext& context)
{
    context.refresh_players();
    SessionState& session = context.session;
    RoomInfo room;
    room.room_code = session.room_code;
    room.session_name = session.display_name;
    room.host_name = local_player_name(context);
    room.privacy = session.visibility == 1 ? 1 : 0;
    room.max_players = at_least_one(session.max_players);
    room.current_players = static_cast<std::int32_t>(session.remote_players.size() + session.players.size());
    room.descriptor = build_session_descriptor(context);
    return room;
}

void apply_room_info(BrindleContext& context, const RoomInfo& room)
{
    SessionState& session = context.session;
    session.room_code = room.room_code;
    if (!room.session_name.empty())
        session.display_name = room.session_name;
    session.max_players = at_least_one(room.max_players);
    session.descriptor = room.descriptor;
    session.room_members = room.members;
    session.player_count = not_negative(room.current_players);
    session.endpoint = room.descriptor.realtime_endpoint;
    if (session.endpoint.empty()) {
        for (const ConnectionCandidate& candidate : build_host_transport_candidates(room)) {
            if (!candidate.endpoint.empty()) {
                session.endpoint = candidate.endpoint;
                break;
            }
        }
    }
}

std::optional<RoomInfo> fetch_room_now(BrindleContext& context, std::string& reason)
{
    SessionState& session = context.session;
    if (session.room_code.empty() || context.session_provider == nullptr)
        return std::nullopt;
    RoomInfo room;
    if (!context.session_provider->get_room(session.server_url, session.room_code, room, reason))
        return std::nullopt;
    return room;
}

bool host_room(BrindleContext& context, std::uint16_t port, std::string& out)
{
    context.refresh_players();
    room_server_url(context);
    SessionState& session = context.session;
    if (!context.check_players_ready(out))
        return false;
    const HostCallbacks& host = context.host_callbacks;
    if (host.host_transport == nullptr)
        return hosting_failed(session, "Cannot host room: no host callback registered", out);
    // A join not yet finished holds the game's transport: stop it as the joins do.
    if (join_holds_transport(session))
        close_transport(context);
    reset_join_state(context);
    if (session.in_session && !leave_session(context, out))
        return hosting_failed(session, prefixed_message("Cannot replace hosted session", out), out);
    build_session_descriptor(context);
    const HostTransportResult started = host.host_transport(host.host_transport_user, session, port);
    if (!started.ok)
        return hosting_failed(
            session,
            reason_or("Cannot host room", started.message, "Cannot host room: failed to start transport"),
            out);
    session.endpoint = started.endpoint;
    reset_join_state(context);
    session.direct_port = port;
    session.descriptor.session_phase = "lobby";
    session.descriptor.realtime_endpoint = session.endpoint;
    RoomInfo room = describe_hosted_room(context);

    if (context.session_provider != nullptr) {
        CreateRoomResult created;
        std::string reason;
        if (!context.session_provider->create_room(session.server_url, room, created, reason)) {
            close_transport(context);
            return hosting_failed(
                session, reason_or("Cannot host room", reason, "Cannot host room: failed to publish room"),
                out);
        }
        session.in_session = true;
        session.hosting = true;
        session.room_code = created.room_code;
        session.host_secret = created.host_secret;
        session.member_id = created.member_id;
        std::string fetch_reason;
        if (const std::optional<RoomInfo> fetched = fetch_room_now(context, fetch_reason))
            apply_room_info(context, *fetched);
        session.status_text = "Hosting room " + shown_peer_text(session.room_code);
        session.last_error.clear();
        session.heartbeat_due = context.run_time + 1.0;
        out = session.status_text;
        return true;
    }

    std::string error;
    AsyncMatchmakingClient* client = ensure_matchmaking_client(context, error);
    if (client == nullptr) {
        close_transport(context);
        return hosting_failed(session, error, out);
    }
    async_matchmaking_submit_b(
        *client, AsyncCreateRoomRequest{++session.host_request_id, session.server_url, std::move(room)});
    session.host_pending = true;
    session.in_session = true;
    session.hosting = true;
    session.visibility = 1;
    clear_room_membership(context);
    forget_remote_players(session);
    session.status_text = "Publishing room...";
    session.last_error.clear();
    out = session.status_text;
    return true;
}

void apply_host_results(BrindleContext& context)
{
    if (!context.matchmaking)
        return;
    SessionState& session = context.session;
    for (AsyncCreateRoomResult& result : async_matchmaking_take_results_g(*context.matchmaking)) {
        if (result.ticket != session.host_request_id || !session.host_pending) {
            // A room published for a host that has since left or moved on would stay
            // listed with nobody to remove it: take it down.
            if (result.ok && !result.created.room_code.empty())
                async_matchmaking_submit_c(*context.matchmaking,
                                           AsyncLeaveRoomRequest{++session.leave_request_id,
                                                                 session.server_url, result.created.room_code,
                                                                 result.created.member_id,
                                                                 result.created.host_secret});
            continue;
        }
        session.host_pending = false;
        if (result.ok) {
            session.in_session = true;
            session.hosting = true;
            session.room_code = result.created.room_code;
            session.host_secret = result.created.host_secret;
            session.member_id = result.created.member_id;
            if (result.room_ok)
                apply_room_info(context, result.room);
            session.status_text = "Hosting room " + shown_peer_text(session.room_code);
            session.last_error.clear();
            session.heartbeat_due = context.run_time + 1.0;
            context.push_notification(session.status_text, 1);
        } else {
            close_transport(context);
            session.in_session = false;
            session.hosting = false;
            clear_room_membership(context);
            forget_remote_players(session);
            fail_quietly(session, reason_or("Cannot host room", result.error,
                                            "Cannot host room: failed to publish room"));
            context.push_notification(session.status_text, 3);
        }
    }
}

void queue_heartbeat(BrindleContext& context)
{
    SessionState& session = context.session;
    // Only the host describes the room: a member's description would overwrite the
    // host's descriptor it holds until the reply.
    std::optional<RoomInfo> room;
    if (session.hosting)
        room = describe_hosted_room(context);
    session.heartbeat_due = context.run_time + 1.0;
    std::string error;
    AsyncMatchmakingClient* client = ensure_matchmaking_client(context, error);
    if (client == nullptr) {
        session.last_error = error;
        return;
    }
    async_matchmaking_submit_a(*client, AsyncHeartbeatRequest{++session.heartbeat_request_id,
                                                              session.server_url, session.room_code,
                                                              session.member_id, local_player_name(context),
                                                              session.host_secret, std::move(room)});
    session.heartbeat_pending = true;
}

void heartbeat_now(BrindleContext& context)
{
    SessionState& session = context.session;
    std::optional<RoomInfo> room;
    if (session.hosting)
        room = describe_hosted_room(context);
    std::string reason;
    if (context.session_provider->heartbeat(session.server_url, session.room_code, session.member_id,
                                            local_player_name(context), session.host_secret,
                                            room ? &*room : nullptr, reason)) {
        session.last_error.clear();
        std::string fetch_reason;
        if (const std::optional<RoomInfo> fetched = fetch_room_now(context, fetch_reason))
            apply_heartbeat_room(context, *fetched);
        else if (!fetch_reason.empty())
            session.last_error = fetch_reason;
    } else {
        on_heartbeat_failed(context, reason);
    }
    session.heartbeat_due = context.run_time + 1.0;
}

void apply_heartbeat_results(BrindleContext& context)
{
    if (!context.matchmaking)
        return;
    SessionState& session = context.session;
    for (AsyncHeartbeatResult& result : async_matchmaking_take_results_c(*context.matchmaking)) {
        if (result.ticket != session.heartbeat_request_id)
            continue;
        session.heartbeat_pending = false;
        if (!session.in_session || session.room_code.empty())
            continue;
        if (!result.ok) {
            on_heartbeat_failed(context, result.error);
            continue;
        }
        session.last_error.clear();
        if (result.room_ok)
            apply_heartbeat_room(context, result.room);
        else if (!result.error.empty())
            session.last_error = result.error;
    }
}

void apply_heartbeat_room(BrindleContext& context, const RoomInfo& room)
{
    SessionState& session = context.session;
    if (session.hosting || session.member_id.empty() ||
        find_room_member(room.members, session.member_id) != nullptr) {
        session.max_players = at_least_one(room.max_players);
        session.descriptor = room.descriptor;
        session.endpoint = room.descriptor.realtime_endpoint;
        session.player_count = not_negative(room.current_players);
        merge_member_list(context, session.room_members, room.members, !session.remote_players_reported);
        return;
    }
    end_session_with_notice(context, kRemoved);
    session.heartbeat_due = context.run_time + 1.0;
}

void on_heartbeat_failed(BrindleContext& context, const std::string& reason)
{
    SessionState& session = context.session;
    if (!session.hosting && reason.find("member not found") != std::string::npos) {
        end_session_with_notice(context, kRemoved);
        session.heartbeat_due = context.run_time + 1.0;
        return;
    }
    session.last_error = reason.empty() ? "Room heartbeat failed" : reason;
}

bool leave_session(BrindleContext& context, std::string& out)
{
    context.refresh_players();
    room_server_url(context);
    SessionState& session = context.session;
    if (!session.in_session) {
        // A join still under way is abandoned too, or it would complete after the leave.
        if (session.resolve_pending || session.attempt_pending || session.join_pending ||
            session.transport_joining) {
            if (join_holds_transport(session))
                close_transport(context);
            reset_join_state(context);
        }
        session.status_text = "Not in an online session";
        out = session.status_text;
        return true;
    }
    if (!session.room_code.empty()) {
        if (context.session_provider != nullptr) {
            std::string reason;
            if (!context.session_provider->leave_room(session.server_url, session.room_code,
                                                      session.member_id, session.host_secret, reason))
                return hosting_failed(
                    session,
                    reason_or("Cannot leave room", reason, "Cannot leave room: room service rejected leave"),
                    out);
        } else {
            std::string error;
            // Fire and forget: without a worker the room ages out on the server.
            if (AsyncMatchmakingClient* client = ensure_matchmaking_client(context, error))
                async_matchmaking_submit_c(*client,
                                           AsyncLeaveRoomRequest{++session.leave_request_id,
                                                                 session.server_url, session.room_code,
                                                                 session.member_id, session.host_secret});
        }
        close_transport(context);
        session.in_session = false;
        session.hosting = false;
        clear_room_membership(context);
        forget_remote_players(session);
        reset_join_state(context);
        session.status_text = "Left online room";
    } else {
        close_transport(context);
        session.member_id.clear();
        session.host_secret.clear();
        session.in_session = false;
        session.hosting = false;
        session.room_members.clear();
        session.player_count = 0;
        forget_remote_players(session);
        reset_join_state(context);
        session.status_text = "Left direct session";
    }
    session.last_error.clear();
    out = session.status_text;
    return true;
}

void apply_leave_results(BrindleContext& context)
{
    if (!context.matchmaking)
        return;
    SessionState& session = context.session;
    for (AsyncLeaveRoomResult& result : async_matchmaking_take_results_a(*context.matchmaking)) {
        if (result.ticket != session.leave_request_id || result.ok)
            continue;
        session.last_error = prefixed_message("Room leave cleanup failed", result.error);
        context.push_notification(session.last_error, 2);
    }
}

bool kick_player(BrindleContext& context, const std::string& member_id, std::string& out)
{
    context.refresh_players();
    room_server_url(context);
    SessionState& session = context.session;
    if (!session.in_session || session.room_code.empty() || !session.hosting || session.host_secret.empty())
        return hosting_failed(session, "Only the public room host can kick players", out);
    if (member_id.empty() || member_id == session.member_id)
        return hosting_failed(session, "Cannot kick that player", out);
    const RoomMember* member = find_room_member(session.room_members, member_id);
    const std::string name = member != nullptr ? remote_player_name(*member) : member_id;

    if (context.session_provider != nullptr) {
        std::string reason;
        if (!context.session_provider->remove_member(session.server_url, session.room_code,
                                                     session.host_secret, member_id, reason))
            return hosting_failed(
                session,
                reason_or("Cannot kick player", reason, "Cannot kick player: room service rejected removal"),
                out);
        std::string fetch_reason;
        if (const std::optional<RoomInfo> fetched = fetch_room_now(context, fetch_reason)) {
            session.player_count = not_negative(fetched->current_players);
            merge_member_list(context, session.room_members, fetched->members, false);
        }
        session.status_text = "Kicked " + shown_peer_text(name);
        session.last_error.clear();
        out = session.status_text;
        push_notification_default(context, session.status_text);
        return true;
    }

    std::string error;
    AsyncMatchmakingClient* client = ensure_matchmaking_client(context, error);
    if (client == nullptr)
        return hosting_failed(session, error, out);
    async_matchmaking_submit_d(*client, AsyncRemoveMemberRequest{++session.kick_request_id,
                                                                 session.server_url, session.room_code,
                                                                 session.host_secret, member_id, name});
    session.kick_pending = true;
    session.status_text = "Removing " + shown_peer_text(name);
    session.last_error.clear();
    out = session.status_text;
    return true;
}

void apply_kick_results(BrindleContext& context)
{
    if (!context.matchmaking)
        return;
    SessionState& session = context.session;
    for (AsyncRemoveMemberResult& result : async_matchmaking_take_results_e(*context.matchmaking)) {
        if (result.ticket != session.kick_request_id)
            continue;
        session.kick_pending = false;
        if (result.ok) {
            if (result.room_ok) {
                session.player_count = not_negative(result.room.current_players);
                merge_member_list(context, session.room_members, result.room.members, false);
            }
            session.status_text = "Kicked " + shown_peer_text(result.display_name);
            session.last_error.clear();
            push_notification_default(context, session.status_text);
        } else {
            fail_quietly(session, reason_or("Cannot kick player", result.error,
                                            "Cannot kick player: room service rejected removal"));
            context.push_notification(session.status_text, 3);
        }
    }
}

void apply_room_list(BrindleContext& context, std::vector<RoomInfo> rooms)
{
    SessionState& session = context.session;
    session.rooms = std::move(rooms);
    session.room_codes.clear();
    for (const RoomInfo& room : session.rooms)
        session.room_codes.push_back(room.room_code);
    session.status_text = std::to_string(session.rooms.size()) + " rooms visible";
    session.last_error.clear();
}

bool refresh_rooms(BrindleContext& context, bool force, std::string& out)
{
    context.refresh_players();
    room_server_url(context);
    SessionState& session = context.session;
    if (context.matchmaking) {
        for (AsyncListRoomsResult& result : async_matchmaking_take_results_b(*context.matchmaking)) {
            if (result.ticket != session.list_request_id)
                continue;
            session.list_pending = false;
            if (result.ok)
                apply_room_list(context, std::move(result.rooms));
            else
                fail_quietly(session, reason_or("Cannot refresh rooms", result.error,
                                                "Cannot refresh rooms: failed to list rooms"));
        }
    }
    if ((!force && session.room_list_due > context.run_time) || session.list_pending) {
        out = session.status_text;
        return true;
    }
    if (context.session_provider != nullptr) {
        std::vector<RoomInfo> rooms;
        std::string reason;
        if (!context.session_provider->list_rooms(session.server_url, rooms, reason))
            // room_list_due stays, so the next refresh tries again at once.
            return hosting_failed(
                session,
                reason_or("Cannot refresh rooms", reason, "Cannot refresh rooms: failed to list rooms"), out);
        apply_room_list(context, std::move(rooms));
        session.room_list_due = context.run_time + 2.0;
        out = session.status_text;
        return true;
    }
    std::string error;
    AsyncMatchmakingClient* client = ensure_matchmaking_client(context, error);
    if (client == nullptr)
        return hosting_failed(session, error, out);
    async_matchmaking_submit_e(*client, AsyncListRoomsRequest{++session.list_request_id, session.server_url});
    session.list_pending = true;
    session.room_list_due = context.run_time + 2.0;
    session.status_text = "Refreshing rooms...";
    session.last_error.clear();
    out = session.status_text;
    return true;
}

void poll_matchmaking(BrindleContext& context)
{
    room_server_url(context);
    apply_host_results(context);
    apply_resolve_results(context);
    apply_join_attempt_results(context);
    apply_join_results(context);
    apply_leave_results(context);
    apply_kick_results(context);
    apply_heartbeat_results(context);
    SessionState& session = context.session;
    if (!session.in_session || session.room_code.empty()) {
        session.heartbeat_pending = false;
        return;
    }
    if (session.heartbeat_due > context.run_time || session.heartbeat_pending)
        return;
    if (context.session_provider != nullptr)
        heartbeat_now(context);
    else
        queue_heartbeat(context);
}

void poll_matchmaking_now(BrindleContext& context)
{
    context.session.heartbeat_due = 0.0;
    // A queued heartbeat is overtaken: its result no longer answers the latest.
    if (context.session_provider == nullptr)
        context.session.heartbeat_pending = false;
    poll_matchmaking(context);
}
