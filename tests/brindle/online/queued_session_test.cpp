/*
 * Drives hosting, leaving, listing, kicking and joining through queued requests, answered by a
 * stub server that serve starts and names in BRN_ROOM_SERVER_URL. An operation returns with a
 * progress text, and its result lands in the session only when a later brindle_update, or for
 * lists a later refresh_rooms, collects it. Tests therefore call serve first, act, run frames,
 * then compare session state, notices, the fake transport's counters and the requests the server
 * saw. Results are matched by request ids, so several tests provoke a late answer with a delayed
 * route and check that it changes nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "brindle/online/async_matchmaking.h"
#include "brindle/online/online_session.h"
#include "brindle/online/room_json.h"
#include "brindle/online/session_fixture.h"
#include "brindle/online/stub_room_server.h"

namespace {

using brindle_test::StubRoomServer;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// The delay is in seconds, as the waits below assume: a route held for 0.5 is followed by a 700 ms
// sleep.
json queued_route(int status, const std::string& body, double delay = 0)
{
    return {{"status", status}, {"body", body}, {"delay", delay}};
}

const char* const kCreated = R"({"room_code":"AB12","host_secret":"hs","member_id":"m0"})";
const char* const kRoomAb12 =
    R"({"room":{"room_code":"AB12","max_players":4,"current_players":1,"members":[{"member_id":"m0"}]}})";

// The same operations through the framework's worker against a scripted server.
class QueuedSession : public brindle_test::SessionTest {
protected:
    // Must run before the session first contacts a room server. It returns void because
    // ASSERT_TRUE can only be used in a void function. requests is the number of calls the script
    // covers, reads of the room included: a heartbeat counts for two, its POST and the GET after
    // it.
    void serve(const json& routes, int requests)
    {
        server = std::make_unique<StubRoomServer>(json{{"requests", requests}, {"routes", routes}});
        ASSERT_TRUE(server->started());
        // The address is known only once the server has started, and the final 1 overwrites the
        // value an earlier serve left behind.
        setenv("BRN_ROOM_SERVER_URL", server->url().c_str(), 1);
    }
    // Frames of dt until the test holds or 10 s pass.
    template <typename Done>
    bool frames_until(Done done, float dt = 1.0f / 60.0f)
    {
        // The limit is wall time while dt is run time: a frame sleeps 5 ms but adds 1/60 s, so one
        // second of run time passes in about 0.3 s.
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < until) {
            // This call hands queued results to the session, so a loop that only slept would never
            // see a pending operation end.
            brindle_update(&handle, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more so that a condition met by the very last frame still counts; done is
        // called repeatedly and must not change anything.
        return done();
    }
    // Gives each request as method and path, in the order the server lists them. An entry shows
    // that the request arrived, not that the session has taken its reply, which is why some tests
    // sleep and run another frame after waiting on the count. Needs a server, so serve comes
    // first.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> out;
        for (const json& request : server->requests())
            out.push_back(request["method"].get<std::string>() + " " + request["path"].get<std::string>());
        return out;
    }

    // Empty until serve. A second serve builds the new server before the assignment destroys the
    // old one.
    std::unique_ptr<StubRoomServer> server;
};

TEST_F(QueuedSession, HostingPublishesThenHosts)
{
    serve({{"POST /rooms/create", queued_route(200, kCreated)},
           {"GET /rooms/AB12", queued_route(200, kRoomAb12)},
           {"POST /rooms/AB12/heartbeat", queued_route(200, "{}")}},
          4);
    register_transport();
    std::string out;
    // True here means only that the create was queued; the session already counts as hosting
    // before the server has answered.
    ASSERT_TRUE(brindle_host_room(&handle, 35400, out));
    EXPECT_EQ(out, "Publishing room...");
    EXPECT_TRUE(session().host_pending && session().in_session && session().hosting);
    EXPECT_EQ(session().visibility, 1);
    ASSERT_TRUE(frames_until([&] { return !session().host_pending; }));
    EXPECT_EQ(session().status_text, "Hosting room AB12");
    EXPECT_EQ(session().host_secret, "hs");
    EXPECT_EQ(session().max_players, 4);
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Hosting room AB12", 1}));
    // The default dt matters here: run time has to move on for the first heartbeat to fall due.
    ASSERT_TRUE(frames_until([&] { return paths().size() >= 4; }));
    const std::vector<std::string> got = paths();
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 4),
              (std::vector<std::string>{"POST /rooms/create", "GET /rooms/AB12", "POST /rooms/AB12/heartbeat",
                                        "GET /rooms/AB12"}));
    // The queued path publishes with visibility 1 from the first heartbeat on.
    const json beat = json::parse(server->requests()[2]["body"].get<std::string>());
    EXPECT_EQ(beat["room"]["privacy"], 1);
}

TEST_F(QueuedSession, AFailedCreateClosesTheTransport)
{
    serve({{"POST /rooms/create", queued_route(503, "")}}, 1);
    register_transport();
    std::string out;
    ASSERT_TRUE(brindle_host_room(&handle, 35400, out));
    ASSERT_TRUE(frames_until([&] { return !session().host_pending; }));
    EXPECT_FALSE(session().in_session);
    EXPECT_EQ(session().status_text, "Cannot host room: Room server request failed (503)");
    // Notices carry a level: 3 for this failure, against 1 for a hosted room and 2 for a leave
    // whose cleanup failed.
    EXPECT_EQ(notices().back().second, 3);
    EXPECT_EQ(transport.stops, 1);
}

// A leave while the room is still being published takes the direct branch; the create
// result that arrives later is dropped, and the room it made is taken down with its
// own secret.
TEST_F(QueuedSession, ALeaveWhilePublishingTakesTheLateRoomDown)
{
    // The 0.3 s on the create keeps it open while the leave below runs. No frame is run between
    // the two, so its result cannot have been taken yet.
    serve({{"POST /rooms/create", queued_route(200, kCreated, 0.3)},
           {"GET /rooms/AB12", queued_route(200, kRoomAb12)},
           {"POST /rooms/AB12/leave", queued_route(200, "{}")}},
          3);
    register_transport();
    std::string out;
    ASSERT_TRUE(brindle_host_room(&handle, 35400, out));
    ASSERT_TRUE(brindle_leave_session(&handle, out));
    EXPECT_EQ(out, "Left direct session");
    // No leave request is queued, since the session has no room code to leave yet; the id stays 0.
    EXPECT_EQ(session().leave_request_id, 0u);
    ASSERT_TRUE(frames_until([&] { return paths().size() >= 3; }));
    EXPECT_EQ(paths().back(), "POST /rooms/AB12/leave");
    const json leave = json::parse(server->requests().back()["body"].get<std::string>());
    // The leave has cleared the session, so m0 and hs can only come from the create result itself.
    EXPECT_EQ(leave, (json{{"member_id", "m0"}, {"host_secret", "hs"}}));
    EXPECT_FALSE(session().in_session);
    EXPECT_EQ(session().room_code, "");
    EXPECT_EQ(session().status_text, "Left direct session");
}

// A result whose ticket is not the latest is dropped, also when it succeeded.
TEST_F(QueuedSession, StaleListResultsAreDropped)
{
    serve({{"GET /rooms", queued_route(200, R"({"rooms":[{"room_code":"R1"}]})")}}, 2);
    std::string out;
    ASSERT_TRUE(refresh_rooms(context(), true, out));
    EXPECT_EQ(out, "Refreshing rooms...");
    // Pending: a forced refresh only gives the status back.
    EXPECT_TRUE(refresh_rooms(context(), true, out));
    EXPECT_EQ(session().list_request_id, 1u);
    // Stands in for a newer request: the answer in flight carries ticket 1 while the session now
    // waits for ticket 2.
    ++session().list_request_id;
    ASSERT_TRUE(frames_until([&] { return paths().size() >= 1; }));
    // Gives the reply time to get from the server to the worker, so the refresh below meets a
    // finished result and not merely an empty queue.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(refresh_rooms(context(), false, out));
    // Only an answer to ticket 2 could clear this, so the list stays pending and R1 does not show.
    EXPECT_TRUE(session().list_pending);
    EXPECT_TRUE(session().rooms.empty());
    EXPECT_EQ(out, "Refreshing rooms...");
}

TEST_F(QueuedSession, ListResultsAreTakenByTheRefresh)
{
    serve({{"GET /rooms", queued_route(200, R"({"rooms":[{"room_code":"R1"},{"room_code":"R2"}]})")}}, 1);
    std::string out;
    ASSERT_TRUE(refresh_rooms(context(), false, out));
    ASSERT_TRUE(frames_until([&] { return paths().size() >= 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    brindle_update(&handle, 0.1f);
    EXPECT_TRUE(session().list_pending); // the frame's poll leaves list results alone
    EXPECT_TRUE(refresh_rooms(context(), false, out));
    EXPECT_EQ(out, "2 rooms visible");
    EXPECT_EQ(session().room_codes, (std::vector<std::string>{"R1", "R2"}));
}

// poll_matchmaking_now queues a heartbeat at once past one still outstanding; the older
// result, when it comes, no longer answers the latest.
TEST_F(QueuedSession, PollingNowOvertakesAHeartbeat)
{
    serve({{"POST /rooms/AB12/heartbeat", queued_route(200, "{}", 0.3)},
           {"GET /rooms/AB12", queued_route(200, kRoomAb12)}},
          4);
    join_as_member("m0");
    // A step of 0 already sends one, so the heartbeat of a freshly joined member is due at the
    // current run time.
    brindle_update(&handle, 0.0f);
    EXPECT_TRUE(session().heartbeat_pending);
    EXPECT_EQ(session().heartbeat_request_id, 1u);
    poll_matchmaking_now(context());
    EXPECT_EQ(session().heartbeat_request_id, 2u);
    EXPECT_TRUE(session().heartbeat_pending);
    // No run time passes, so no third heartbeat falls due.
    ASSERT_TRUE(frames_until([&] { return !session().heartbeat_pending; }, 0.0f));
    // The overtaken heartbeat is still carried out: two POSTs with a room read each. Pending went
    // only with ticket 2's result.
    EXPECT_EQ(paths().size(), 4u);
    EXPECT_EQ(session().player_count, 1);
}

// Kicks queue a removal and report its end.
TEST_F(QueuedSession, Kicking)
{
    serve({{"POST /rooms/AB12/remove_member", queued_route(200, "{}")},
           {"GET /rooms/AB12", queued_route(200, kRoomAb12)}},
          2);
    // The hosted session is written in by hand, so the server sees no create and the script needs
    // just the removal and the room read.
    session().in_session = true;
    session().hosting = true;
    session().room_code = "AB12";
    session().member_id = "m0";
    session().host_secret = "hs";
    // Far enough ahead to keep heartbeats out: ten seconds of 5 ms frames are at most 2000 steps
    // of 1/60 s, about 33 s of run time.
    session().heartbeat_due = 100.0;
    session().room_members = {brindle_test::room_member("m0", "Host"),
                              brindle_test::room_member("m6", "Bea")};
    std::string out;
    ASSERT_TRUE(kick_player(context(), "m6", out));
    EXPECT_EQ(out, "Removing Bea");
    ASSERT_TRUE(frames_until([&] { return !session().kick_pending; }));
    EXPECT_EQ(session().status_text, "Kicked Bea");
    EXPECT_EQ(session().room_members.size(), 1u);
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Kicked Bea", 0}));
}

TEST_F(QueuedSession, AFailedLeaveIsReportedAfterwards)
{
    serve({{"POST /rooms/AB12/leave", queued_route(500, "")}}, 1);
    join_as_member("m5");
    std::string out;
    ASSERT_TRUE(brindle_leave_session(&handle, out));
    EXPECT_EQ(out, "Left online room");
    ASSERT_TRUE(frames_until([&] { return !session().last_error.empty(); }));
    EXPECT_EQ(session().last_error, "Room leave cleanup failed: Room server request failed (500)");
    // The late failure goes to last_error and a level 2 notice, and leaves the status of the
    // completed leave standing.
    EXPECT_EQ(session().status_text, "Left online room");
    EXPECT_EQ(notices().back().second, 2);
}

// A room as the server lists it: the fixture's hosted room with its code and members.
json listed_room(const RoomInfo& room)
{
    json value = room_to_json(room);
    value["room_code"] = room.room_code;
    value["current_players"] = room.current_players;
    json members = json::array();
    for (const RoomMember& member : room.members)
        members.push_back({{"member_id", member.member_id},
                           {"display_name", member.display_name},
                           {"is_host", member.is_host}});
    value["members"] = members;
    return value;
}

// Resolve, attempt, the game's transport, then membership, each a later frame's result.
TEST_F(QueuedSession, JoiningByCode)
{
    for (const bool pending : {false, true}) {
        TearDown();
        transport = {};
        SetUp();
        RoomInfo room = hosted_room("AB12");
        RoomInfo with_us = room;
        with_us.members.push_back(brindle_test::room_member("m9", "Player"));
        serve({{"GET /rooms/AB12", queued_route(200, json{{"room", listed_room(room)}}.dump())},
               {"POST /rooms/AB12/join_attempt", queued_route(200, R"({"join_token":"jt","room":{}})")},
               {"POST /rooms/AB12/join", queued_route(200, R"({"member_id":"m9"})")}},
              4);
        register_transport();
        transport.join_pending = pending;
        std::string out;
        // Given in lower case: the progress text keeps it as typed, while the route served is
        // AB12.
        ASSERT_TRUE(brindle_join_room(&handle, "ab12", out));
        EXPECT_EQ(out, "Resolving room ab12");
        EXPECT_EQ(session().connect_phase, 1);
        // Steps of 0 hold the run time still, so no heartbeat can fall due and use up a scripted
        // request.
        ASSERT_TRUE(frames_until([&] { return !transport.joins.empty(); }, 0.0f)) << pending;
        EXPECT_EQ(transport.joins, std::vector<std::string>{"10.0.0.7 35355"});
        if (pending) {
            // The reply's room had no code: the resolved one stands in.
            EXPECT_EQ(session().status_text, "Joining room AB12");
            EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Joining room AB12", 0}));
            EXPECT_FALSE(session().in_session);
            // The game's report that its connection is up; only now is the membership requested.
            // The null and 0 carry no message.
            brindle_on_direct_joined(&handle, nullptr, 0);
            EXPECT_TRUE(session().join_pending);
        }
        ASSERT_TRUE(frames_until([&] { return session().connect_phase == 9; }, 0.0f)) << pending;
        EXPECT_TRUE(session().in_session);
        EXPECT_EQ(session().member_id, "m9");
        EXPECT_EQ(session().room_code, "AB12");
        EXPECT_EQ(session().status_text, "Joined room AB12");
        EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Joined room AB12", 1}));
        // Third request, after the resolve and the attempt: the token from the attempt's reply
        // must come back here.
        const json join = json::parse(server->requests()[2]["body"].get<std::string>());
        EXPECT_EQ(join["join_token"], "jt");
    }
}

// Once the game's transport has joined at once, the membership is registered in the
// background: the transport is held until that ends. Leaving, hosting directly or joining
// directly meanwhile stops it once, and the member join that answers later is dropped.
TEST_F(QueuedSession, AJoinRegisteringItsMembershipIsAbandonedWithItsTransport)
{
    struct Case {
        const char* name;
        bool (*next)(BrindleHandle* handle, std::string& out);
        const char* out;
    };
    // The leave answers that there is no session, because in_session is set only once the
    // membership is confirmed; the other two start a direct session of their own.
    const Case cases[] = {
        {"leave", [](BrindleHandle* h, std::string& out) { return brindle_leave_session(h, out); },
         "Not in an online session"},
        {"host direct", [](BrindleHandle* h, std::string& out) { return brindle_host_direct(h, 35500, out); },
         "Hosting direct 192.168.0.2:35355"},
        {"join direct",
         [](BrindleHandle* h, std::string& out) { return brindle_join_direct(h, "10.0.0.9", 7000, out); },
         "Joined direct 10.0.0.9:7000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        transport = {};
        SetUp();
        // The 0.5 s on the member join opens the window in which each case acts.
        serve(
            {{"GET /rooms/AB12", queued_route(200, json{{"room", listed_room(hosted_room("AB12"))}}.dump())},
             {"POST /rooms/AB12/join_attempt", queued_route(200, R"({"join_token":"jt","room":{}})")},
             {"POST /rooms/AB12/join", queued_route(200, R"({"member_id":"m9"})", 0.5)}},
            3);
        register_transport();
        std::string out;
        ASSERT_TRUE(brindle_join_room(&handle, "AB12", out));
        ASSERT_TRUE(frames_until([&] { return session().join_pending; }, 0.0f));
        EXPECT_EQ(transport.joins, std::vector<std::string>{"10.0.0.7 35355"});
        EXPECT_FALSE(session().transport_joining);
        EXPECT_EQ(transport.stops, 0);
        ASSERT_TRUE(c.next(&handle, out)) << out;
        EXPECT_EQ(out, c.out);
        // This stop closes the connection made for the room. The count must still be 1 at the end,
        // or the late answer would have closed the direct session's transport.
        EXPECT_EQ(transport.stops, 1);
        EXPECT_FALSE(session().join_pending);
        ASSERT_TRUE(frames_until([&] { return paths().size() >= 3; }, 0.0f));
        // Longer than the 0.5 s delay, so the member join has answered when the next frame looks
        // for results.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        brindle_update(&handle, 0.0f);
        EXPECT_NE(session().member_id, "m9");
        EXPECT_NE(session().room_code, "AB12");
        EXPECT_EQ(transport.stops, 1);
    }
}

// A get-room result that comes after another join began is dropped.
TEST_F(QueuedSession, ALateResolveIsDropped)
{
    serve({{"GET /rooms/AB12",
            queued_route(200, json{{"room", listed_room(hosted_room("AB12"))}}.dump(), 0.3)}},
          1);
    register_transport();
    std::string out;
    ASSERT_TRUE(brindle_join_room(&handle, "AB12", out));
    // Another join began: the resolve is no longer pending.
    reset_join_state(context());
    ASSERT_TRUE(frames_until([&] { return paths().size() >= 1; }, 0.0f));
    // Outlasts the 0.3 s delay, so the frame after it meets a finished resolve.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    brindle_update(&handle, 0.0f);
    EXPECT_TRUE(transport.joins.empty());
    EXPECT_EQ(session().attempt_request_id, 0u);
    EXPECT_EQ(session().connect_phase, 0);
}

// Shutting down with a request held by a stalled server returns at once, and again.
TEST_F(QueuedSession, ShutdownMidRequest)
{
    // Held for 8 s, far beyond the 1.5 s allowed below, so a shutdown that waited for the reply
    // would fail the test.
    serve({{"POST /rooms/create", queued_route(200, kCreated, 8)}}, 1);
    register_transport();
    std::string out;
    ASSERT_TRUE(brindle_host_room(&handle, 35400, out));
    // The request must be with the server first; otherwise the shutdown might only drop work that
    // had not started.
    ASSERT_TRUE(frames_until([&] { return paths().size() >= 1; }));
    const auto start = Clock::now();
    brindle_shutdown(&handle);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 1.5);
    EXPECT_EQ(context().matchmaking, nullptr);
    brindle_shutdown(&handle);
    EXPECT_EQ(context().matchmaking, nullptr);
}

} // namespace
