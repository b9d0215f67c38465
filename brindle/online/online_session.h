#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brindle/api/room_info.h"
#include "brindle/api/room_member.h"
#include "brindle/api/session_descriptor.h"
#include "brindle/online/join_attempt_result.h"
#include "brindle/online/matchmaking_worker_start.h"
#include "brindle/online/resolved_host_transport.h"

class AsyncMatchmakingClient;
struct BrindleContext;
struct SessionState;

// The online session's operations on the framework's one SessionState. Each public one
// refreshes the players and fills the session defaults first, leaves its outcome in the
// status text (a failure in last_error too, which a success empties) and in the out text.
// Room-server calls go to the host program's room service when it set one, else to the
// matchmaking worker, whose results poll_matchmaking applies in a later frame.

// Shared routines.
// The worker, started on first use; null with error set when it cannot start.
AsyncMatchmakingClient* ensure_matchmaking_client(BrindleContext& context, std::string& error);
AsyncMatchmakingClient* ensure_matchmaking_client(BrindleContext& context, std::string& error,
                                                  const MatchmakingWorkerStart& start);
std::string remote_player_name(const RoomMember& member);
std::string local_player_name(BrindleContext& context);
const RoomMember* find_room_member(const std::vector<RoomMember>& members, const std::string& member_id);
// "prefix: detail", or the prefix alone for an empty detail.
std::string prefixed_message(const std::string& prefix, const std::string& detail);
void close_transport(BrindleContext& context);
void clear_room_membership(BrindleContext& context);
// Forgets every join under way; the session itself, the lists and the texts stay.
void reset_join_state(BrindleContext& context);
// A join not yet finished holds the game's transport: still connecting, or connected
// while the room membership is being registered.
bool join_holds_transport(const SessionState& session);
void end_session_with_notice(BrindleContext& context, const std::string& text);
// Replaces list with a copy of members; when announce, tells who joined, then who left.
void merge_member_list(BrindleContext& context, std::vector<RoomMember>& list,
                       const std::vector<RoomMember>& members, bool announce);
// verb is "joined" or "left"; members of one client label go as one notice.
void announce_member_changes(BrindleContext& context, const std::vector<RoomMember>& members,
                             const std::string& verb);

// Defaults and the local descriptor.
void room_server_url(BrindleContext& context);
SessionDescriptor build_session_descriptor(BrindleContext& context);

// Hosting, heartbeats, leaving, kicking, the room list.
bool host_room(BrindleContext& context, std::uint16_t port, std::string& out);
bool leave_session(BrindleContext& context, std::string& out);
bool kick_player(BrindleContext& context, const std::string& member_id, std::string& out);
bool refresh_rooms(BrindleContext& context, bool force, std::string& out);
// Once a frame: applies finished results, then sends the heartbeat when it is due.
void poll_matchmaking(BrindleContext& context);
// Makes the next heartbeat due at once and polls.
void poll_matchmaking_now(BrindleContext& context);

// Joining a public room by code or from the list: resolve, check, attempt, the game's
// transport, then membership.
bool join_room_by_code(BrindleContext& context, const std::string& code, std::string& out);
bool join_resolved_room(BrindleContext& context, const RoomInfo& room, std::string& out);

// Direct sessions and the game's transport reports.
bool host_direct_game(BrindleContext& context, std::uint16_t port, std::string& out);
bool join_direct_game(BrindleContext& context, const std::string& host, std::uint16_t port, std::string& out);
void on_direct_join_succeeded(BrindleContext& context, const std::string& text);
void handle_host_unreachable(BrindleContext& context, const std::string& text);
void update_remote_players(BrindleContext& context, const std::vector<RoomMember>& players, bool announce);
bool kick_direct_player(BrindleContext& context, const RoomMember& member, std::string& out);

// The players the current session holds.
std::int32_t session_player_count(const SessionState& session);
// The members whose id is not own_id; all of them when own_id is empty.
std::int32_t count_other_members(const std::vector<RoomMember>& members, const std::string& own_id);

// Their internal steps.
bool check_room_joinable(BrindleContext& context, const RoomInfo& room, std::string& out);
bool join_with_attempt(BrindleContext& context, const RoomInfo& room, const JoinAttemptResult& reply,
                       std::string& out);
bool register_room_member(BrindleContext& context, const RoomInfo& room, const std::string& join_token,
                          std::string& out);
void apply_resolve_results(BrindleContext& context);
void apply_join_attempt_results(BrindleContext& context);
void apply_join_results(BrindleContext& context);
// The candidate a join may hand to the game's transport: only an endpoint host of 1 to
// 253 bytes without blanks or control bytes, and a loopback one only while the room
// server is on this machine, since a room's candidates come from its host.
std::optional<ResolvedHostTransport> choose_join_transport(BrindleContext& context, const RoomInfo& room);

RoomInfo describe_hosted_room(BrindleContext& context);
void apply_room_info(BrindleContext& context, const RoomInfo& room);
std::optional<RoomInfo> fetch_room_now(BrindleContext& context, std::string& reason);
void queue_heartbeat(BrindleContext& context);
void heartbeat_now(BrindleContext& context);
void apply_host_results(BrindleContext& context);
void apply_heartbeat_results(BrindleContext& context);
void apply_heartbeat_room(BrindleContext& context, const RoomInfo& room);
void on_heartbeat_failed(BrindleContext& context, const std::string& reason);
void apply_leave_results(BrindleContext& context);
void apply_kick_results(BrindleContext& context);
void apply_room_list(BrindleContext& context, std::vector<RoomInfo> rooms);
