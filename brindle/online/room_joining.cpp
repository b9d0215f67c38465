/*
 * Takes a player from a room code to membership: resolve the code to a room, check it and ask for
 * a join attempt, open a transport to the host, then register as a member. With a session_provider
 * set, the service calls are answered on the spot; otherwise a request is queued on the
 * matchmaking client and the matching apply function resumes with the next step once its result is
 * taken. The steps share context.session, where a pending flag and a request number for each kind
 * of request decide whether a result still counts, and pending_room carries the room from one step
 * to the next.
 */
#include <algorithm>

#include "brindle/core/brindle_context.h"
#include "brindle/core/notifications.h"
#include "brindle/core/session_rules.h"
#include "brindle/net/peer_text.h"
#include "brindle/online/async_matchmaking.h"
#include "brindle/online/host_transport.h"
#include "brindle/online/online_session.h"
#include "brindle/online/room_server_requests.h"

namespace {

// Values for session.connect_phase. The resolving value also covers the wait for a join attempt,
// and join_with_attempt stores a number from host_transport_helper in the same field, so readers
// must expect more than these four.
constexpr std::int32_t kPhaseResolving = 1;
constexpr std::int32_t kPhaseChecking = 2;
constexpr std::int32_t kPhaseConnected = 9;
constexpr std::int32_t kPhaseFailed = 10;

// Returns false so that a caller can fail in a single return statement. connect_phase is left
// alone; a caller that wants kPhaseFailed sets it first. Some callers build the text from out
// itself, which works because the prefixed string is complete before out is overwritten here.
bool join_fail(SessionState& session, const std::string& text, std::string& out)
{
    session.status_text = text;
    session.last_error = text;
    out = text;
    return false;
}

// An empty reason means none was given; the fallback is then used whole, without the prefix.
std::string join_reason_or(const std::string& prefix, const std::string& reason, const std::string& otherwise)
{
    return reason.empty() ? otherwise : prefixed_message(prefix, reason);
}

// Accepts 1 to 253 bytes with no space, control byte or DEL. The host is later handed on as a C
// string, which an embedded zero byte would cut short; zero is among the bytes refused here.
bool transport_host_is_safe(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    return std::none_of(host.begin(), host.end(), [](char c) {
        // Where char is signed, a byte such as 0xC3 would be negative and fail the <= 0x20 test;
        // after the cast, bytes from 0x80 up pass.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool room_server_is_local(const std::string& url)
{
    RoomServerAddress address;
    std::string error;
    return parse_room_server_url(url, address, error) &&
           (address.host == "127.0.0.1" || address.host == "localhost");
}

// Both the attempt and the transport steps refuse these before going on.
bool room_checks_pass(BrindleContext& context, const RoomInfo& room, std::string& out)
{
    SessionState& session = context.session;
    // Without the test for an empty code, a hosted session that has no code would match a room
    // that has none.
    if (session.in_session && session.hosting && !session.room_code.empty() &&
        session.room_code == room.room_code)
        return join_fail(session, "Cannot join room: already hosting this room", out);
    // A maximum of zero or less switches the limit off. With a maximum of 4, a room with 3 players
    // passes and one with 4 is refused.
    if (room.max_players > 0 && room.current_players >= room.max_players)
        return join_fail(session, "Cannot join room: room is full", out);
    return check_room_joinable(context, room, out);
}

} // namespace

// Filters the room's candidates and lets resolve_host_transport choose among the rest; nullopt
// when none is left. It reads session.server_url, so that must be up to date before the call.
std::optional<ResolvedHostTransport> choose_join_transport(BrindleContext& context, const RoomInfo& room)
{
    const bool loopback_allowed = room_server_is_local(context.session.server_url);
    // A copy, so that the resolver sees the filtered list while the caller's room keeps its full
    // one.
    RoomInfo usable = room;
    std::vector<ConnectionCandidate> kept;
    for (const ConnectionCandidate& candidate : build_host_transport_candidates(room)) {
        // A loopback address names whichever machine uses it, so it reaches the host only when
        // both share one. A room server on loopback is taken as the sign of that.
        if (candidate.kind == CandidateKind::loopback && !loopback_allowed)
            continue;
        std::string host;
        std::uint16_t port = 0;
        // A malformed endpoint costs just its own candidate; the others are still considered.
        if (!parse_transport_port(candidate.endpoint, host, port) || !transport_host_is_safe(host))
            continue;
        kept.push_back(candidate);
    }
    if (kept.empty())
        return std::nullopt;
    usable.descriptor.connection_candidates = std::move(kept);
    return resolve_host_transport(usable);
}

// Compares the room's descriptor with one built now from the local context, then lets the game
// object through its optional callback. On success out is not written here, though the callback
// may have done so.
bool check_room_joinable(BrindleContext& context, const RoomInfo& room, std::string& out)
{
    SessionState& session = context.session;
    const SessionDescriptor local = build_session_descriptor(context);
    const std::int32_t compatibility = check_session_compatibility(room.descriptor, local);
    // Zero means compatible; any other value is turned into its name for the player.
    if (compatibility != 0)
        return join_fail(session, prefixed_message("Cannot join room", compatibility_name(compatibility)),
                         out);
    const SessionCallbacks& callbacks = context.session_callbacks;
    // The callback explains a refusal through out, which is then wrapped in the common prefix.
    if (callbacks.check_room_config != nullptr &&
        !callbacks.check_room_config(callbacks.user, session, room.descriptor, out))
        return join_fail(session, prefixed_message("Cannot join room", out), out);
    return true;
}

// Returns true once the join is under way, which need not mean that it is complete: on the queued
// path just the lookup has been submitted, and apply_resolve_results carries on from there.
bool join_room_by_code(BrindleContext& context, const std::string& code, std::string& out)
{
    context.refresh_players();
    // The return value is not used; the call is made for its effect on the context, ahead of the
    // reads of session.server_url below.
    room_server_url(context);
    SessionState& session = context.session;
    if (context.session_provider != nullptr) {
        RoomInfo room;
        std::string reason;
        if (!context.session_provider->get_room(session.server_url, code, room, reason))
            return join_fail(
                session, join_reason_or("Cannot join room", reason, "Cannot join room: room code not found"),
                out);
        return join_resolved_room(context, room, out);
    }
    std::string error;
    AsyncMatchmakingClient* client = ensure_matchmaking_client(context, error);
    if (client == nullptr)
        return join_fail(session, error, out);
    // Raising the number makes earlier lookups stale. If codes are entered twice and get tickets 4
    // and 5, the answer to 4 no longer equals resolve_request_id and is skipped.
    async_matchmaking_submit_f(*client,
                               AsyncGetRoomRequest{++session.resolve_request_id, session.server_url, code});
    session.resolve_code = code;
    session.resolve_pending = true;
    session.connect_phase = kPhaseResolving;
    session.status_text = "Resolving room " + shown_peer_text(code);
    session.last_error.clear();
    out = session.status_text;
    return true;
}

// Runs the refusals that need no service call first, so a full or incompatible room does not cost
// the player the session they are in. Only then are the old transport and session given up and the
// attempt requested.
bool join_resolved_room(BrindleContext& context, const RoomInfo& room, std::string& out)
{
    context.refresh_players();
    room_server_url(context);
    SessionState& session = context.session;
    session.connect_phase = kPhaseChecking;
    if (!room_checks_pass(context, room, out))
        return false;
    // Only tests that a usable candidate exists. join_with_attempt chooses again, since the
    // attempt's reply may bring a different room description.
    if (!choose_join_transport(context, room)) {
        session.connect_phase = kPhaseFailed;
        return join_fail(session, "Room has no supported connection candidate", out);
    }
    if (context.host_callbacks.join_transport == nullptr)
        return join_fail(session, "Cannot join room: no join callback registered", out);
    // An earlier join may still hold a transport without being in a session, so it is closed
    // separately from the leave below.
    if (join_holds_transport(session)) {
        close_transport(context);
        reset_join_state(context);
    }
    if (session.in_session) {
        std::string left;
        if (!leave_session(context, left))
            return join_fail(session, prefixed_message("Cannot join while leaving current session", left),
                             out);
    }
    const SessionCallbacks& callbacks = context.session_callbacks;
    // Runs after the earlier session has been left, so the new room's configuration is not applied
    // while that one is active. A refusal here therefore does not bring the earlier session back.
    if (callbacks.apply_room_config != nullptr &&
        !callbacks.apply_room_config(callbacks.user, session, room.descriptor, out))
        return join_fail(session, prefixed_message("Cannot apply room config", out), out);
    // Drops a code lookup that is still outstanding: with the flag down, apply_resolve_results
    // ignores its answer and cannot start a second join over this one.
    session.resolve_pending = false;
    session.resolve_code.clear();
    session.connect_phase = kPhaseResolving;
    session.pending_room = room;

    if (context.session_provider != nullptr) {
        JoinAttemptResult reply;
        std::string reason;
        if (!context.session_provider->join_attempt(session.server_url, room.room_code,
                                                    local_player_name(context), reply, reason)) {
            session.connect_phase = kPhaseFailed;
            return join_fail(session,
                             join_reason_or("Cannot join room", reason,
                                            "Cannot join room: room service rejected join attempt"),
                             out);
        }
        return join_with_attempt(context, room, reply, out);
    }
    std::string error;
    AsyncMatchmakingClient* client = ensure_matchmaking_client(context, error);
    if (client == nullptr)
        return join_fail(session, error, out);
    // apply_join_attempt_results reads the room back from pending_room, which was stored above,
    // and matches the reply by this number.
    async_matchmaking_submit_g(*client,
                               AsyncJoinAttemptRequest{++session.attempt_request_id, session.server_url,
                                                       room.room_code, local_player_name(context)});
    session.attempt_pending = true;
    session.status_text = "Resolving room " + shown_peer_text(room.room_code);
    session.last_error.clear();
    out = session.status_text;
    return true;
}

// Opens the transport with the data from the attempt. If the callback reports it ready,
// registration follows at once; if it reports pending, the session is left in the
// transport_joining state.
bool join_with_attempt(BrindleContext& context, const RoomInfo& given, const JoinAttemptResult& reply,
                       std::string& out)
{
    SessionState& session = context.session;
    // A reply without a room code carries no usable room, so the one the join started with stands
    // in.
    const RoomInfo room = reply.room.room_code.empty() ? given : reply.room;
    // Checked again because time may have passed and the reply's room may differ: 3 of 4 players
    // at the first check can be 4 of 4 now.
    if (!room_checks_pass(context, room, out))
        return false;
    const std::optional<ResolvedHostTransport> transport = choose_join_transport(context, room);
    if (!transport) {
        session.connect_phase = kPhaseFailed;
        return join_fail(session, "Room has no supported connection candidate", out);
    }
    const HostCallbacks& host = context.host_callbacks;
    // The game may have removed its callback while the attempt was queued.
    if (host.join_transport == nullptr) {
        session.connect_phase = kPhaseFailed;
        return join_fail(session, "Cannot join room: no join callback registered", out);
    }
    const auto kind = static_cast<std::int32_t>(transport->candidate.kind);
    session.connect_phase = static_cast<std::int32_t>(host_transport_helper(kind));
    session.connect_candidate = candidate_kind_name(kind);
    // Filled in before the callback runs, because it is handed the session and can read the
    // attempt's identifiers and secrets from it.
    session.join_attempt_id = reply.join_attempt_id;
    session.join_token = reply.join_token;
    session.punch_secret = reply.punch_secret;
    session.relay_allocation_id = reply.relay_allocation_id;
    session.relay_secret = reply.relay_secret;
    session.pending_room = room;
    // The host pointer belongs to the local transport and is valid only until this function
    // returns; a callback that keeps the name must copy it.
    const JoinTransportResult joined =
        host.join_transport(host.join_transport_user, session, transport->host.c_str(), transport->port);
    if (!joined.ok) {
        session.connect_phase = kPhaseFailed;
        return join_fail(session,
                         join_reason_or("Cannot join room", joined.message,
                                        "Cannot join room: failed to reach host transport"),
                         out);
    }
    session.direct_host = transport->host;
    session.direct_port = transport->port;
    session.endpoint = transport->candidate.endpoint.empty() ? room.descriptor.realtime_endpoint
                                                             : transport->candidate.endpoint;
    session.descriptor = room.descriptor;
    // Not pending means that the transport is already up, so only the membership is still to be
    // obtained.
    if (!joined.pending)
        return register_room_member(context, room, reply.join_token, out);
    // Until the transport completes the player belongs to no room, so traces of an earlier
    // membership and its players are cleared.
    session.in_session = false;
    session.hosting = false;
    clear_room_membership(context);
    session.remote_players.clear();
    session.remote_players_reported = false;
    session.transport_joining = true;
    session.transport_join_for_room = true;
    session.connecting_endpoint = session.endpoint;
    session.status_text =
        joined.message.empty() ? "Joining room " + shown_peer_text(room.room_code) : joined.message;
    session.last_error.clear();
    out = session.status_text;
    return true;
}

// The last step, to be called once the transport is up. The join token from the attempt goes to
// the service, which answers with the member id.
bool register_room_member(BrindleContext& context, const RoomInfo& room, const std::string& join_token,
                          std::string& out)
{
    SessionState& session = context.session;
    if (context.session_provider != nullptr) {
        std::string member_id;
        std::string reason;
        if (!context.session_provider->join_room(session.server_url, room.room_code,
                                                 local_player_name(context), join_token, member_id, reason)) {
            // The transport was opened before the service was asked; a rejected player must not
            // stay connected to the host.
            close_transport(context);
            session.connect_phase = kPhaseFailed;
            return join_fail(
                session,
                join_reason_or("Cannot join room", reason, "Cannot join room: room service rejected join"),
                out);
        }
        apply_room_info(context, room);
        session.in_session = true;
        session.hosting = false;
        session.member_id = member_id;
        session.host_secret.clear();
        std::string fetch_reason;
        // The room passed in predates this join, so a fresh copy is fetched. If that fails the
        // reason is ignored and the room applied above stays.
        if (const std::optional<RoomInfo> fetched = fetch_room_now(context, fetch_reason))
            apply_room_info(context, *fetched);
        reset_join_state(context);
        session.connect_phase = kPhaseConnected;
        session.status_text = "Joined room " + shown_peer_text(room.room_code);
        session.last_error.clear();
        // With run_time at 42.5 the first heartbeat falls due at 43.5.
        session.heartbeat_due = context.run_time + 1.0;
        out = session.status_text;
        return true;
    }
    std::string error;
    AsyncMatchmakingClient* client = ensure_matchmaking_client(context, error);
    if (client == nullptr)
        return join_fail(session, error, out);
    async_matchmaking_submit_join(*client, AsyncJoinRoomRequest{++session.join_request_id, session.server_url,
                                                                room.room_code, local_player_name(context),
                                                                join_token});
    // Kept for apply_join_results, which falls back on it when the service's answer holds no room.
    session.pending_room = room;
    session.join_pending = true;
    session.transport_join_for_room = true;
    session.status_text = "Joining room " + shown_peer_text(room.room_code);
    session.last_error.clear();
    out = session.status_text;
    return true;
}

void apply_resolve_results(BrindleContext& context)
{
    if (!context.matchmaking)
        return;
    SessionState& session = context.session;
    for (AsyncGetRoomResult& result : async_matchmaking_take_results_d(*context.matchmaking)) {
        // The ticket rejects answers to superseded lookups; the flag rejects answers to a lookup
        // that was dropped or already handled.
        if (result.ticket != session.resolve_request_id || !session.resolve_pending)
            continue;
        // Lowered before the join goes on, so each lookup is acted on at most once.
        session.resolve_pending = false;
        std::string text;
        if (result.ok) {
            const bool joining = join_resolved_room(context, result.room, text);
            context.push_notification(text, joining ? 0 : 3);
            continue;
        }
        session.connect_phase = kPhaseFailed;
        join_fail(session,
                  join_reason_or("Cannot join room", result.error, "Cannot join room: room code not found"),
                  text);
        context.push_notification(text, 3);
    }
}

void apply_join_attempt_results(BrindleContext& context)
{
    if (!context.matchmaking)
        return;
    SessionState& session = context.session;
    for (AsyncJoinAttemptResult& result : async_matchmaking_take_results_h(*context.matchmaking)) {
        if (result.ticket != session.attempt_request_id || !session.attempt_pending)
            continue;
        session.attempt_pending = false;
        std::string text;
        if (result.ok) {
            // Copied out because join_with_attempt assigns session.pending_room while it works.
            const RoomInfo room = session.pending_room;
            const bool joining = join_with_attempt(context, room, result.attempt, text);
            // 3 for a failure, 0 while the transport is still joining, 1 otherwise.
            context.push_notification(text, !joining ? 3 : session.transport_joining ? 0 : 1);
            continue;
        }
        session.connect_phase = kPhaseFailed;
        join_fail(session,
                  join_reason_or("Cannot join room", result.error,
                                 "Cannot join room: room service rejected join attempt"),
                  text);
        context.push_notification(text, 3);
    }
}

// Completes the queued form of register_room_member and must leave the session in the same state
// as its direct branch; a change to one usually belongs in the other.
void apply_join_results(BrindleContext& context)
{
    if (!context.matchmaking)
        return;
    SessionState& session = context.session;
    for (AsyncJoinRoomResult& result : async_matchmaking_take_results_f(*context.matchmaking)) {
        if (result.ticket != session.join_request_id || !session.join_pending)
            continue;
        session.join_pending = false;
        if (result.ok) {
            // A value, not a reference, so the name used in the status text below does not depend
            // on what reset_join_state does to pending_room.
            const RoomInfo room = result.room_ok ? result.room : session.pending_room;
            apply_room_info(context, room);
            session.in_session = true;
            session.hosting = false;
            session.member_id = result.member_id;
            session.host_secret.clear();
            reset_join_state(context);
            session.connect_phase = kPhaseConnected;
            session.status_text = "Joined room " + shown_peer_text(room.room_code);
            session.last_error.clear();
            session.heartbeat_due = context.run_time + 1.0;
            context.push_notification(session.status_text, 1);
            continue;
        }
        // The transport is already open at this stage, so a rejected registration has to close it
        // as well.
        close_transport(context);
        reset_join_state(context);
        session.transport_join_for_room = false;
        session.connect_phase = kPhaseFailed;
        std::string text;
        join_fail(
            session,
            join_reason_or("Cannot join room", result.error, "Cannot join room: room service rejected join"),
            text);
        context.push_notification(text, 3);
    }
}
