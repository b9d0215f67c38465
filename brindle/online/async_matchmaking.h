#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "brindle/api/room_info.h"
#include "brindle/online/create_room_result.h"
#include "brindle/online/join_attempt_result.h"
#include "brindle/online/matchmaking_worker_start.h"
#include "brindle/online/room_server_matchmaking.h"

// The room server's requests, run one at a time on a worker thread so the framework's
// thread never waits on the network. A request carries the caller's ticket to its
// result; the client never looks at what a result means.

enum class MatchmakingRequestKind : std::int32_t {
    heartbeat = 0,
    list_rooms = 1,
    get_room = 2,
    create_room = 3,
    join_attempt = 4,
    join_room = 5,
    leave_room = 6,
    remove_member = 7,
};

struct AsyncHeartbeatRequest {
    std::uint64_t ticket = 0;
    std::string server_url;
    std::string room_code;
    std::string member_id;
    std::string display_name;
    std::string host_secret;
    std::optional<RoomInfo> room; // sent only while we host
};

struct AsyncListRoomsRequest {
    std::uint64_t ticket = 0;
    std::string server_url;
};

struct AsyncGetRoomRequest {
    std::uint64_t ticket = 0;
    std::string server_url;
    std::string room_code;
};

struct AsyncCreateRoomRequest {
    std::uint64_t ticket = 0;
    std::string server_url;
    RoomInfo room;
};

struct AsyncJoinAttemptRequest {
    std::uint64_t ticket = 0;
    std::string server_url;
    std::string room_code;
    std::string display_name;
};

struct AsyncJoinRoomRequest {
    std::uint64_t ticket = 0;
    std::string server_url;
    std::string room_code;
    std::string display_name;
    std::string join_token;
};

struct AsyncLeaveRoomRequest {
    std::uint64_t ticket = 0;
    std::string server_url;
    std::string room_code;
    std::string member_id;
    std::string host_secret;
};

struct AsyncRemoveMemberRequest {
    std::uint64_t ticket = 0;
    std::string server_url;
    std::string room_code;
    std::string host_secret;
    std::string member_id;
    std::string display_name; // the removed member's, for the result; not sent
};

// ok is the first call's outcome; error the text of whichever call failed (a call may
// fail without one); room_ok the follow-up fetch's, room its defaults unless room_ok.
struct AsyncHeartbeatResult {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
    bool room_ok = false;
    RoomInfo room;
};

struct AsyncListRoomsResult {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
    std::vector<RoomInfo> rooms;
};

struct AsyncGetRoomResult {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
    RoomInfo room;
};

struct AsyncCreateRoomResult {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
    CreateRoomResult created;
    bool room_ok = false;
    RoomInfo room;
};

struct AsyncJoinAttemptResult {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
    JoinAttemptResult attempt;
};

struct AsyncJoinRoomResult {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
    std::string member_id;
    bool room_ok = false;
    RoomInfo room;
};

struct AsyncLeaveRoomResult {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
};

struct AsyncRemoveMemberResult {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
    std::string display_name; // the request's, whatever the outcome
    bool room_ok = false;
    RoomInfo room;
};

// One queued request: kind names the one parameter record that is filled.
struct AsyncMatchmakingRequest {
    MatchmakingRequestKind kind = MatchmakingRequestKind::heartbeat;
    AsyncHeartbeatRequest heartbeat;
    AsyncListRoomsRequest list_rooms;
    AsyncGetRoomRequest get_room;
    AsyncCreateRoomRequest create_room;
    AsyncJoinAttemptRequest join_attempt;
    AsyncJoinRoomRequest join_room;
    AsyncLeaveRoomRequest leave_room;
    AsyncRemoveMemberRequest remove_member;
};

// Shared by the caller's thread and the worker. mutex guards the queue, the result lists
// and stopping, and is never held during a room-service call.
struct AsyncMatchmakingState {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<AsyncMatchmakingRequest> requests;
    std::vector<AsyncHeartbeatResult> heartbeat_results;
    std::vector<AsyncListRoomsResult> list_rooms_results;
    std::vector<AsyncGetRoomResult> get_room_results;
    std::vector<AsyncCreateRoomResult> create_room_results;
    std::vector<AsyncJoinAttemptResult> join_attempt_results;
    std::vector<AsyncJoinRoomResult> join_room_results;
    std::vector<AsyncLeaveRoomResult> leave_room_results;
    std::vector<AsyncRemoveMemberResult> remove_member_results;
    bool stopping = false; // set once by stop, never cleared
    std::thread worker;
    RoomServerMatchmaking service; // only the worker calls it
    // Set by stop after stopping: cuts the exchange in flight so stop need not wait on
    // the server.
    std::atomic<bool> cancel{false};
};

// Builds the state and starts the worker. When the thread cannot start there is no
// state and start_error says why; every operation is then a no-op.
class AsyncMatchmakingClient {
public:
    AsyncMatchmakingClient();
    explicit AsyncMatchmakingClient(const MatchmakingWorkerStart& start);
    ~AsyncMatchmakingClient();
    AsyncMatchmakingClient(const AsyncMatchmakingClient&) = delete;
    AsyncMatchmakingClient& operator=(const AsyncMatchmakingClient&) = delete;

    std::unique_ptr<AsyncMatchmakingState> state;
    std::string start_error;
};

// Submitters: queue the request (moved), or drop it while the client is stopping.
//   a heartbeat (kind 0)      b create room (3)    c leave room (6)    d remove member (7)
//   e list rooms (1)          f get room (2)       g join attempt (4)  join: join room (5)
void async_matchmaking_submit_a(AsyncMatchmakingClient& client, AsyncHeartbeatRequest&& request);
void async_matchmaking_submit_b(AsyncMatchmakingClient& client, AsyncCreateRoomRequest&& request);
void async_matchmaking_submit_c(AsyncMatchmakingClient& client, AsyncLeaveRoomRequest&& request);
void async_matchmaking_submit_d(AsyncMatchmakingClient& client, AsyncRemoveMemberRequest&& request);
void async_matchmaking_submit_e(AsyncMatchmakingClient& client, AsyncListRoomsRequest&& request);
void async_matchmaking_submit_f(AsyncMatchmakingClient& client, AsyncGetRoomRequest&& request);
void async_matchmaking_submit_g(AsyncMatchmakingClient& client, AsyncJoinAttemptRequest&& request);
void async_matchmaking_submit_join(AsyncMatchmakingClient& client, AsyncJoinRoomRequest&& request);

// Takers: every result of one kind filed since the last take, oldest first.
//   a leave room (kind 6)     b list rooms (1)     c heartbeat (0)     d get room (2)
//   e remove member (7)       f join room (5)      g create room (3)   h join attempt (4)
std::vector<AsyncLeaveRoomResult> async_matchmaking_take_results_a(AsyncMatchmakingClient& client);
std::vector<AsyncListRoomsResult> async_matchmaking_take_results_b(AsyncMatchmakingClient& client);
std::vector<AsyncHeartbeatResult> async_matchmaking_take_results_c(AsyncMatchmakingClient& client);
std::vector<AsyncGetRoomResult> async_matchmaking_take_results_d(AsyncMatchmakingClient& client);
std::vector<AsyncRemoveMemberResult> async_matchmaking_take_results_e(AsyncMatchmakingClient& client);
std::vector<AsyncJoinRoomResult> async_matchmaking_take_results_f(AsyncMatchmakingClient& client);
std::vector<AsyncCreateRoomResult> async_matchmaking_take_results_g(AsyncMatchmakingClient& client);
std::vector<AsyncJoinAttemptResult> async_matchmaking_take_results_h(AsyncMatchmakingClient& client);

// Drops the queue, cuts the request in flight (its result is still filed, failed) and
// joins the worker. A second stop does nothing more.
void async_matchmaking_stop(AsyncMatchmakingClient& client);
// Stops, then frees the state with every result nobody took.
void async_matchmaking_destroy(AsyncMatchmakingClient& client);

void async_matchmaking_request_init(AsyncMatchmakingRequest& request);
void async_matchmaking_thread_run(AsyncMatchmakingState* state);
// The client's own worker start: a thread running async_matchmaking_thread_run.
std::thread start_matchmaking_worker(AsyncMatchmakingState* state);
// Returns once it finds stopping set; stopping is tested before the queue.
void async_matchmaking_worker_loop(AsyncMatchmakingState& state);
