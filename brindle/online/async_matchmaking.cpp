#include "brindle/online/async_matchmaking.h"

#include <exception>
#include <utility>

namespace {

// A service call that throws (a reply of an unexpected shape, memory) is that call's
// failure; nothing ends the worker.
template <typename Call>
bool guarded_call(std::string& error, Call&& call)
{
    try {
        return call();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Room request failed";
    }
    return false;
}

template <typename Record, typename Fill>
void submit(AsyncMatchmakingClient& client, MatchmakingRequestKind kind, Record&& record, Fill fill)
{
    AsyncMatchmakingState* state = client.state.get();
    if (state == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->stopping)
            return;
        AsyncMatchmakingRequest request; // born with the defaults
        request.kind = kind;
        fill(request) = std::move(record);
        state->requests.push_back(std::move(request));
    }
    state->wake.notify_one();
}

template <typename Result>
std::vector<Result> take(AsyncMatchmakingClient& client, std::vector<Result> AsyncMatchmakingState::*list)
{
    std::vector<Result> out;
    AsyncMatchmakingState* state = client.state.get();
    if (state == nullptr)
        return out;
    std::lock_guard<std::mutex> lock(state->mutex);
    out.swap(state->*list);
    return out;
}

template <typename Result>
void file(AsyncMatchmakingState& state, std::vector<Result> AsyncMatchmakingState::*list, Result&& result)
{
    std::lock_guard<std::mutex> lock(state.mutex);
    (state.*list).push_back(std::move(result));
}

void serve(AsyncMatchmakingState& state, AsyncMatchmakingRequest& request)
{
    RoomServerMatchmaking& service = state.service;
    switch (request.kind) {
    case MatchmakingRequestKind::heartbeat: {
        AsyncHeartbeatRequest& r = request.heartbeat;
        AsyncHeartbeatResult result;
        result.ticket = r.ticket;
        result.ok = guarded_call(result.error, [&] {
            return service.heartbeat(r.server_url, r.room_code, r.member_id, r.display_name, r.host_secret,
                                     r.room ? &*r.room : nullptr, result.error);
        });
        if (result.ok)
            result.room_ok = guarded_call(result.error, [&] {
                return service.get_room(r.server_url, r.room_code, result.room, result.error);
            });
        file(state, &AsyncMatchmakingState::heartbeat_results, std::move(result));
        break;
    }
    case MatchmakingRequestKind::list_rooms: {
        AsyncListRoomsRequest& r = request.list_rooms;
        AsyncListRoomsResult result;
        result.ticket = r.ticket;
        result.ok = guarded_call(
            result.error, [&] { return service.list_rooms(r.server_url, result.rooms, result.error); });
        file(state, &AsyncMatchmakingState::list_rooms_results, std::move(result));
        break;
    }
    case MatchmakingRequestKind::get_room: {
        AsyncGetRoomRequest& r = request.get_room;
        AsyncGetRoomResult result;
        result.ticket = r.ticket;
        result.ok = guarded_call(result.error, [&] {
            return service.get_room(r.server_url, r.room_code, result.room, result.error);
        });
        file(state, &AsyncMatchmakingState::get_room_results, std::move(result));
        break;
    }
    case MatchmakingRequestKind::create_room: {
        AsyncCreateRoomRequest& r = request.create_room;
        AsyncCreateRoomResult result;
        result.ticket = r.ticket;
        result.ok = guarded_call(result.error, [&] {
            return service.create_room(r.server_url, r.room, result.created, result.error);
        });
        // The new room goes by the code the server gave it.
        if (result.ok)
            result.room_ok = guarded_call(result.error, [&] {
                return service.get_room(r.server_url, result.created.room_code, result.room, result.error);
            });
        file(state, &AsyncMatchmakingState::create_room_results, std::move(result));
        break;
    }
    case MatchmakingRequestKind::join_attempt: {
        AsyncJoinAttemptRequest& r = request.join_attempt;
        AsyncJoinAttemptResult result;
        result.ticket = r.ticket;
        result.ok = guarded_call(result.error, [&] {
            return service.join_attempt(r.server_url, r.room_code, r.display_name, result.attempt,
                                        result.error);
        });
        file(state, &AsyncMatchmakingState::join_attempt_results, std::move(result));
        break;
    }
    case MatchmakingRequestKind::join_room: {
        AsyncJoinRoomRequest& r = request.join_room;
        AsyncJoinRoomResult result;
        result.ticket = r.ticket;
        result.ok = guarded_call(result.error, [&] {
            return service.join_room(r.server_url, r.room_code, r.display_name, r.join_token,
                                     result.member_id, result.error);
        });
        if (result.ok)
            result.room_ok = guarded_call(result.error, [&] {
                return service.get_room(r.server_url, r.room_code, result.room, result.error);
            });
        file(state, &AsyncMatchmakingState::join_room_results, std::move(result));
        break;
    }
    case MatchmakingRequestKind::leave_room: {
        AsyncLeaveRoomRequest& r = request.leave_room;
        AsyncLeaveRoomResult result;
        result.ticket = r.ticket;
        result.ok = guarded_call(result.error, [&] {
            return service.leave_room(r.server_url, r.room_code, r.member_id, r.host_secret, result.error);
        });
        file(state, &AsyncMatchmakingState::leave_room_results, std::move(result));
        break;
    }
    case MatchmakingRequestKind::remove_member: {
        AsyncRemoveMemberRequest& r = request.remove_member;
        AsyncRemoveMemberResult result;
        result.ticket = r.ticket;
        result.display_name = r.display_name;
        result.ok = guarded_call(result.error, [&] {
            return service.remove_member(r.server_url, r.room_code, r.host_secret, r.member_id, result.error);
        });
        if (result.ok)
            result.room_ok = guarded_call(result.error, [&] {
                return service.get_room(r.server_url, r.room_code, result.room, result.error);
            });
        file(state, &AsyncMatchmakingState::remove_member_results, std::move(result));
        break;
    }
    }
}

} // namespace

AsyncMatchmakingClient::AsyncMatchmakingClient() : AsyncMatchmakingClient(start_matchmaking_worker)
{
}

AsyncMatchmakingClient::AsyncMatchmakingClient(const MatchmakingWorkerStart& start)
    : state(std::make_unique<AsyncMatchmakingState>())
{
    state->service.set_cancel_flag(&state->cancel);
    try {
        state->worker = start(state.get());
    } catch (const std::exception& e) {
        start_error = e.what();
        state.reset();
    }
}

AsyncMatchmakingClient::~AsyncMatchmakingClient()
{
    async_matchmaking_destroy(*this);
}

void async_matchmaking_submit_a(AsyncMatchmakingClient& client, AsyncHeartbeatRequest&& request)
{
    submit(client, MatchmakingRequestKind::heartbeat, std::move(request),
           [](AsyncMatchmakingRequest& r) -> AsyncHeartbeatRequest& { return r.heartbeat; });
}

void async_matchmaking_submit_b(AsyncMatchmakingClient& client, AsyncCreateRoomRequest&& request)
{
    submit(client, MatchmakingRequestKind::create_room, std::move(request),
           [](AsyncMatchmakingRequest& r) -> AsyncCreateRoomRequest& { return r.create_room; });
}

void async_matchmaking_submit_c(AsyncMatchmakingClient& client, AsyncLeaveRoomRequest&& request)
{
    submit(client, MatchmakingRequestKind::leave_room, std::move(request),
           [](AsyncMatchmakingRequest& r) -> AsyncLeaveRoomRequest& { return r.leave_room; });
}

void async_matchmaking_submit_d(AsyncMatchmakingClient& client, AsyncRemoveMemberRequest&& request)
{
    submit(client, MatchmakingRequestKind::remove_member, std::move(request),
           [](AsyncMatchmakingRequest& r) -> AsyncRemoveMemberRequest& { return r.remove_member; });
}

void async_matchmaking_submit_e(AsyncMatchmakingClient& client, AsyncListRoomsRequest&& request)
{
    submit(client, MatchmakingRequestKind::list_rooms, std::move(request),
           [](AsyncMatchmakingRequest& r) -> AsyncListRoomsRequest& { return r.list_rooms; });
}

void async_matchmaking_submit_f(AsyncMatchmakingClient& client, AsyncGetRoomRequest&& request)
{
    submit(client, MatchmakingRequestKind::get_room, std::move(request),
           [](AsyncMatchmakingRequest& r) -> AsyncGetRoomRequest& { return r.get_room; });
}

void async_matchmaking_submit_g(AsyncMatchmakingClient& client, AsyncJoinAttemptRequest&& request)
{
    submit(client, MatchmakingRequestKind::join_attempt, std::move(request),
           [](AsyncMatchmakingRequest& r) -> AsyncJoinAttemptRequest& { return r.join_attempt; });
}

void async_matchmaking_submit_join(AsyncMatchmakingClient& client, AsyncJoinRoomRequest&& request)
{
    submit(client, MatchmakingRequestKind::join_room, std::move(request),
           [](AsyncMatchmakingRequest& r) -> AsyncJoinRoomRequest& { return r.join_room; });
}

std::vector<AsyncLeaveRoomResult> async_matchmaking_take_results_a(AsyncMatchmakingClient& client)
{
    return take(client, &AsyncMatchmakingState::leave_room_results);
}

std::vector<AsyncListRoomsResult> async_matchmaking_take_results_b(AsyncMatchmakingClient& client)
{
    return take(client, &AsyncMatchmakingState::list_rooms_results);
}

std::vector<AsyncHeartbeatResult> async_matchmaking_take_results_c(AsyncMatchmakingClient& client)
{
    return take(client, &AsyncMatchmakingState::heartbeat_results);
}

std::vector<AsyncGetRoomResult> async_matchmaking_take_results_d(AsyncMatchmakingClient& client)
{
    return take(client, &AsyncMatchmakingState::get_room_results);
}

std::vector<AsyncRemoveMemberResult> async_matchmaking_take_results_e(AsyncMatchmakingClient& client)
{
    return take(client, &AsyncMatchmakingState::remove_member_results);
}

std::vector<AsyncJoinRoomResult> async_matchmaking_take_results_f(AsyncMatchmakingClient& client)
{
    return take(client, &AsyncMatchmakingState::join_room_results);
}

std::vector<AsyncCreateRoomResult> async_matchmaking_take_results_g(AsyncMatchmakingClient& client)
{
    return take(client, &AsyncMatchmakingState::create_room_results);
}

std::vector<AsyncJoinAttemptResult> async_matchmaking_take_results_h(AsyncMatchmakingClient& client)
{
    return take(client, &AsyncMatchmakingState::join_attempt_results);
}

void async_matchmaking_stop(AsyncMatchmakingClient& client)
{
    AsyncMatchmakingState* state = client.state.get();
    if (state == nullptr)
        return;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->stopping = true;
        state->requests.clear();
    }
    state->cancel.store(true);
    state->wake.notify_all();
    if (state->worker.joinable())
        state->worker.join();
}

void async_matchmaking_destroy(AsyncMatchmakingClient& client)
{
    async_matchmaking_stop(client);
    client.state.reset();
}

void async_matchmaking_request_init(AsyncMatchmakingRequest& request)
{
    request = AsyncMatchmakingRequest{};
}

void async_matchmaking_thread_run(AsyncMatchmakingState* state)
{
    async_matchmaking_worker_loop(*state);
}

std::thread start_matchmaking_worker(AsyncMatchmakingState* state)
{
    return std::thread(async_matchmaking_thread_run, state);
}

void async_matchmaking_worker_loop(AsyncMatchmakingState& state)
{
    for (;;) {
        AsyncMatchmakingRequest request; // born with the defaults
        {
            std::unique_lock<std::mutex> lock(state.mutex);
            for (;;) {
                if (state.stopping)
                    return;
                if (!state.requests.empty())
                    break;
                state.wake.wait(lock);
            }
            request = std::move(state.requests.front());
            state.requests.pop_front();
        }
        serve(state, request);
    }
}
