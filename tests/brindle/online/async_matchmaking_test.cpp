#include "brindle/online/async_matchmaking.h"

#include <gtest/gtest.h>

#include <chrono>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "brindle/online/stub_room_server.h"

namespace {

using brindle_test::StubRoomServer;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

json worker_route(int status, const std::string& body, double delay = 0)
{
    return {{"status", status}, {"body", body}, {"delay", delay}};
}

const char* const kRoomAb = R"({"room":{"room_code":"AB","max_players":4,"members":[{"member_id":"m1"}]}})";

// Takes with the taker until n results have arrived or 10 s pass.
template <typename Take>
auto wait_for(Take take, std::size_t n = 1)
{
    const auto until = Clock::now() + std::chrono::seconds(10);
    auto got = take();
    while (got.size() < n && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (auto& result : take())
            got.push_back(std::move(result));
    }
    return got;
}

// Until the server has recorded n requests, or 10 s pass.
void wait_for_requests(const StubRoomServer& server, std::size_t n)
{
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (server.requests().size() < n && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

class Worker : public ::testing::Test {
protected:
    void SetUp() override { brindle_test::clear_proxy_variables(); }
    AsyncMatchmakingClient client;
};

// Both list results, in the order submitted; a second take finds none. The get-room
// request behind them shows that both have finished.
TEST_F(Worker, ResultsOfOneKindComeInSubmissionOrder)
{
    StubRoomServer server({{"requests", 3},
                           {"routes",
                            {{"GET /rooms", worker_route(200, R"({"rooms":[{"room_code":"R"}]})")},
                             {"GET /rooms/AB", worker_route(200, kRoomAb)}}}});
    ASSERT_TRUE(server.started());
    async_matchmaking_submit_e(client, {1, server.url()});
    async_matchmaking_submit_e(client, {2, server.url()});
    async_matchmaking_submit_f(client, {3, server.url(), "ab"});
    const auto rooms = wait_for([&] { return async_matchmaking_take_results_d(client); });
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_TRUE(rooms[0].ok);
    EXPECT_EQ(rooms[0].room.room_code, "AB");
    const auto lists = async_matchmaking_take_results_b(client);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].ticket, 1u);
    EXPECT_EQ(lists[1].ticket, 2u);
    ASSERT_EQ(lists[1].rooms.size(), 1u);
    EXPECT_EQ(lists[1].rooms[0].room_code, "R");
    EXPECT_TRUE(async_matchmaking_take_results_b(client).empty());
}

// Stop cuts the exchange in flight instead of waiting on the server: its result is filed
// as a failure, and the three requests behind it are dropped unsent.
TEST_F(Worker, StopCutsTheHeldRequestAndDropsTheQueue)
{
    StubRoomServer server(
        {{"requests", 4},
         {"routes",
          {{"GET /rooms", worker_route(200, "{}", 8)}, {"GET /rooms/AB", worker_route(200, kRoomAb)}}}});
    ASSERT_TRUE(server.started());
    async_matchmaking_submit_e(client, {1, server.url()});
    for (std::uint64_t i = 2; i <= 4; ++i)
        async_matchmaking_submit_f(client, {i, server.url(), "ab"});
    wait_for_requests(server, 1);
    const auto start = Clock::now();
    async_matchmaking_stop(client);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5);
    const auto lists = async_matchmaking_take_results_b(client);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_FALSE(lists[0].ok);
    EXPECT_EQ(lists[0].error, "Failed to reach room server");
    EXPECT_TRUE(async_matchmaking_take_results_d(client).empty());
    EXPECT_TRUE(client.state->requests.empty());
    EXPECT_EQ(server.requests().size(), 1u);
    // A second stop has no thread to join.
    async_matchmaking_stop(client);
}

TEST_F(Worker, SubmitAfterStopIsDropped)
{
    async_matchmaking_stop(client);
    async_matchmaking_submit_e(client, {1, "http://127.0.0.1:9"});
    async_matchmaking_submit_a(client, {2, "http://127.0.0.1:9", "AB", "m", "Ann", "", std::nullopt});
    EXPECT_TRUE(client.state->requests.empty());
    EXPECT_TRUE(async_matchmaking_take_results_b(client).empty());
    EXPECT_TRUE(async_matchmaking_take_results_c(client).empty());
}

// Each kind's first call and its follow-up fetch: what the server saw and what the
// result holds.
TEST_F(Worker, FollowUpFetches)
{
    StubRoomServer server({{"requests", 10},
                           {"routes",
                            {{"POST /rooms/FAIL/heartbeat", worker_route(500, "")},
                             {"POST /rooms/AB/heartbeat", worker_route(200, "{}")},
                             {"POST /rooms/NOPE/join", worker_route(200, R"({"member_id":"m7"})")},
                             {"POST /rooms/create",
                              worker_route(200, R"({"room_code":"AB","host_secret":"hs","member_id":"m0"})")},
                             {"POST /rooms/AB/remove_member", worker_route(200, "{}")},
                             {"POST /rooms/FAIL/remove_member", worker_route(403, "")},
                             {"GET /rooms/AB", worker_route(200, kRoomAb)}}}});
    ASSERT_TRUE(server.started());
    const std::string url = server.url();
    RoomInfo described;
    described.room_code = "OLD";
    async_matchmaking_submit_a(client, {1, url, "fail", "m1", "Ann", "", std::nullopt});
    async_matchmaking_submit_a(client, {2, url, "ab", "m1", "Ann", "hs", described});
    async_matchmaking_submit_join(client, {3, url, "nope", "Ann", "jt"});
    async_matchmaking_submit_b(client, {4, url, described});
    async_matchmaking_submit_d(client, {5, url, "fail", "hs", "m2", "Bea"});
    async_matchmaking_submit_d(client, {6, url, "ab", "hs", "m2", "Bea"});
    const auto kicks = wait_for([&] { return async_matchmaking_take_results_e(client); }, 2);

    const auto beats = async_matchmaking_take_results_c(client);
    ASSERT_EQ(beats.size(), 2u);
    EXPECT_FALSE(beats[0].ok);
    EXPECT_FALSE(beats[0].room_ok);
    EXPECT_EQ(beats[0].room.room_code, "");
    EXPECT_EQ(beats[0].room.max_players, 1);
    EXPECT_TRUE(beats[1].ok && beats[1].room_ok);
    EXPECT_EQ(beats[1].room.max_players, 4);

    const auto joins = async_matchmaking_take_results_f(client);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_TRUE(joins[0].ok);
    EXPECT_EQ(joins[0].member_id, "m7");
    EXPECT_FALSE(joins[0].room_ok);
    EXPECT_EQ(joins[0].error, "Room server request failed (404)");

    const auto creates = async_matchmaking_take_results_g(client);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_TRUE(creates[0].ok && creates[0].room_ok);
    EXPECT_EQ(creates[0].created.host_secret, "hs");
    EXPECT_EQ(creates[0].room.room_code, "AB");

    ASSERT_EQ(kicks.size(), 2u);
    EXPECT_FALSE(kicks[0].ok);
    EXPECT_EQ(kicks[0].display_name, "Bea");
    EXPECT_TRUE(kicks[1].ok && kicks[1].room_ok);
    EXPECT_EQ(kicks[1].display_name, "Bea");

    std::vector<std::string> paths;
    bool first_beat_has_room = true;
    bool second_beat_has_room = false;
    for (const json& request : server.requests()) {
        paths.push_back(request["method"].get<std::string>() + " " + request["path"].get<std::string>());
        if (paths.back() == "POST /rooms/FAIL/heartbeat")
            first_beat_has_room = json::parse(request["body"].get<std::string>()).contains("room");
        if (paths.back() == "POST /rooms/AB/heartbeat")
            second_beat_has_room = json::parse(request["body"].get<std::string>()).contains("room");
    }
    // No fetch after the failed heartbeat or removal; the new room fetched by the reply's code.
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "POST /rooms/FAIL/heartbeat", "POST /rooms/AB/heartbeat", "GET /rooms/AB",
                         "POST /rooms/NOPE/join", "GET /rooms/NOPE", "POST /rooms/create", "GET /rooms/AB",
                         "POST /rooms/FAIL/remove_member", "POST /rooms/AB/remove_member", "GET /rooms/AB"}));
    EXPECT_FALSE(first_beat_has_room);
    EXPECT_TRUE(second_beat_has_room);
}

// A reply of the wrong shape fails its call; the worker goes on with the next request.
TEST_F(Worker, AMistypedReplyEndsNoThread)
{
    StubRoomServer server({{"requests", 3},
                           {"routes",
                            {{"POST /rooms/AB/heartbeat", worker_route(200, "{}")},
                             {"GET /rooms/AB", worker_route(200, R"({"room":{"room_code":5}})")},
                             {"GET /rooms", worker_route(200, R"({"rooms":[]})")}}}});
    ASSERT_TRUE(server.started());
    async_matchmaking_submit_a(client, {1, server.url(), "ab", "m1", "Ann", "", std::nullopt});
    async_matchmaking_submit_e(client, {2, server.url()});
    const auto lists = wait_for([&] { return async_matchmaking_take_results_b(client); });
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_TRUE(lists[0].ok);
    const auto beats = async_matchmaking_take_results_c(client);
    ASSERT_EQ(beats.size(), 1u);
    EXPECT_TRUE(beats[0].ok);
    EXPECT_FALSE(beats[0].room_ok);
    EXPECT_EQ(beats[0].error.substr(0, 15), "[json.exception");
}

TEST(WorkerWithoutState, EveryOperationIsANoOp)
{
    AsyncMatchmakingClient client;
    async_matchmaking_destroy(client);
    ASSERT_EQ(client.state, nullptr);
    async_matchmaking_submit_e(client, {1, "http://127.0.0.1:9"});
    async_matchmaking_submit_c(client, {2, "http://127.0.0.1:9", "AB", "m", "s"});
    EXPECT_TRUE(async_matchmaking_take_results_a(client).empty());
    EXPECT_TRUE(async_matchmaking_take_results_b(client).empty());
    EXPECT_TRUE(async_matchmaking_take_results_h(client).empty());
    async_matchmaking_stop(client);
    async_matchmaking_destroy(client);
}

// A worker that cannot start leaves a client without state that says why, whatever the
// start threw; every operation on it is then a no-op.
TEST(WorkerStart, AThreadThatCannotStartLeavesNoStateAndItsReason)
{
    const std::system_error refused(std::make_error_code(std::errc::resource_unavailable_try_again));
    struct Case {
        const char* name;
        MatchmakingWorkerStart start;
        std::string reason;
    };
    const Case cases[] = {
        {"no thread left", [&](AsyncMatchmakingState*) -> std::thread { throw refused; }, refused.what()},
        {"no memory", [](AsyncMatchmakingState*) -> std::thread { throw std::bad_alloc(); },
         std::bad_alloc().what()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AsyncMatchmakingClient client(c.start);
        EXPECT_EQ(client.state, nullptr);
        EXPECT_EQ(client.start_error, c.reason);
        async_matchmaking_submit_e(client, {1, "http://127.0.0.1:9"});
        EXPECT_TRUE(async_matchmaking_take_results_b(client).empty());
        async_matchmaking_stop(client);
    }
    // The client's own start runs the worker.
    AsyncMatchmakingClient client(start_matchmaking_worker);
    ASSERT_NE(client.state, nullptr);
    EXPECT_TRUE(client.start_error.empty());
    EXPECT_TRUE(client.state->worker.joinable());
}

TEST(WorkerRequest, InitGivesTheDefaults)
{
    AsyncMatchmakingRequest request;
    request.kind = MatchmakingRequestKind::remove_member;
    request.heartbeat.room = RoomInfo{};
    request.create_room.room.max_players = 9;
    request.leave_room.ticket = 4;
    async_matchmaking_request_init(request);
    EXPECT_EQ(request.kind, MatchmakingRequestKind::heartbeat);
    EXPECT_FALSE(request.heartbeat.room.has_value());
    EXPECT_EQ(request.create_room.room.max_players, 1);
    EXPECT_EQ(request.create_room.room.descriptor.session_phase, "lobby");
    EXPECT_EQ(request.leave_room.ticket, 0u);
}

} // namespace
