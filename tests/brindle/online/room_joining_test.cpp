/*
 * Checks joining a room with a scripted room service as provider and a fake transport. A join
 * resolves the code, checks the room, obtains an attempt, connects the transport to a usable
 * candidate and registers the membership, while connect_phase records how far it got. SetUp
 * scripts a join that works; the tests then change single answers and compare the text, the phase,
 * the service's call log and the addresses the transport was asked to reach. Where the transport
 * stays pending, the game's later report ends the join.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/online/online_session.h"
#include "brindle/online/session_fixture.h"

namespace {

using brindle_test::room_member;

class RoomJoining : public brindle_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        brindle_set_session_provider(&handle, &rooms);
        register_transport();
        // The answers of a join that works. Tests change them after this point, so a case that
        // needs a clean start has to go through reset.
        rooms.room = hosted_room("AB12");
        rooms.attempt.join_token = "jt";
        rooms.attempt.punch_secret = "ps";
    }
    void TearDown() override
    {
        brindle_set_session_provider(&handle, nullptr);
        SessionTest::TearDown();
    }
    void reset()
    {
        // The order counts: the provider is taken off before rooms is replaced, and SetUp comes
        // last because it writes the default room and attempt, which rooms = {} would wipe.
        TearDown();
        transport = {};
        rooms = {};
        SetUp();
    }
};

// Each outcome of a join through the room service, by code.
TEST_F(RoomJoining, Outcomes)
{
    struct Case {
        const char* name;
        // Runs after reset and changes the working setup for one case; the lambdas capture nothing
        // and so convert to this pointer.
        void (*arrange)(brindle_test::ScriptedRooms&, brindle_test::FakeTransport&);
        bool ok;
        const char* text;
        // How far the join got: 0 when the code is not resolved, 2 when a check refuses the room,
        // 4 while the transport is connecting, 9 when joined and 10 when a later step fails.
        std::int32_t phase;
        // What the transport was asked to reach: empty where the join ended before that step,
        // filled when the membership is refused afterwards.
        std::vector<std::string> joins;
    };
    const Case cases[] = {
        {"joined",
         [](brindle_test::ScriptedRooms&, brindle_test::FakeTransport&) {},
         true,
         "Joined room AB12",
         9,
         {"10.0.0.7 35355"}},
        {"unknown code",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) {
             // An empty reason makes the session supply its own text, here the one for an unknown
             // code.
             r.get_ok = false;
             r.reason = "";
         },
         false,
         "Cannot join room: room code not found",
         0,
         {}},
        {"full",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) { r.room.current_players = 4; },
         false,
         "Cannot join room: room is full",
         2,
         {}},
        {"no cap",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) {
             // A cap of 0 means no limit, so 40 players do not make the room full, whereas 4 did
             // in the case before.
             r.room.max_players = 0;
             r.room.current_players = 40;
         },
         true,
         "Joined room AB12",
         9,
         {"10.0.0.7 35355"}},
        {"wrong protocol",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) { r.room.descriptor.net_protocol = "other-2"; },
         false,
         "Cannot join room: Wrong network protocol",
         2,
         {}},
        {"no usable candidate",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) {
             // Replaces the fixture's list, so the relay is the only candidate, and a relay alone
             // cannot be used.
             r.room.descriptor.connection_candidates = {
                 ConnectionCandidate{CandidateKind::relay, 100, "10.0.0.7:9", "", ""}};
         },
         false,
         "Room has no supported connection candidate",
         10,
         {}},
        {"attempt refused",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) {
             r.attempt_ok = false;
             r.reason = "closed";
         },
         false,
         "Cannot join room: closed",
         10,
         {}},
        {"transport refused",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) { tr.join_ok = false; },
         false,
         "Cannot join room: failed to reach host transport",
         10,
         {"10.0.0.7 35355"}},
        {"membership refused",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) {
             r.join_ok = false;
             r.reason = "";
         },
         false,
         "Cannot join room: room service rejected join",
         10,
         {"10.0.0.7 35355"}},
        {"pending",
         []([[maybe_unused]] brindle_test::ScriptedRooms& r,
            [[maybe_unused]] brindle_test::FakeTransport& tr) { tr.join_pending = true; },
         true,
         "Joining room AB12",
         4,
         {"10.0.0.7 35355"}},
    };
    for (const Case& c : cases) {
        reset();
        c.arrange(rooms, transport);
        std::string out;
        // Given with a leading blank and in lower case, which a join must accept.
        EXPECT_EQ(brindle_join_room(&handle, " ab12", out), c.ok) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
        EXPECT_EQ(session().status_text, c.text) << c.name;
        EXPECT_EQ(session().last_error, c.ok ? "" : c.text) << c.name;
        EXPECT_EQ(session().connect_phase, c.phase) << c.name;
        EXPECT_EQ(transport.joins, c.joins) << c.name;
    }
}

TEST_F(RoomJoining, AJoinedMemberTakesTheRoom)
{
    std::string out;
    ASSERT_TRUE(brindle_join_room(&handle, "AB12", out)) << out;
    EXPECT_TRUE(session().in_session);
    EXPECT_FALSE(session().hosting);
    EXPECT_EQ(session().member_id, "m9");
    EXPECT_EQ(session().room_code, "AB12");
    EXPECT_EQ(session().display_name, "Evening");
    EXPECT_EQ(session().direct_host, "10.0.0.7");
    EXPECT_EQ(session().direct_port, 35355u);
    // The secrets of the attempt are spent: the join state is reset once joined.
    EXPECT_EQ(session().join_token, "");
    // Resolve, attempt, membership with the attempt's token, then a fresh read of the room. The
    // token is gone from the session by now, so the log is where its use can be seen.
    EXPECT_EQ(rooms.calls,
              (std::vector<std::string>{"get AB12", "join_attempt AB12", "join AB12 jt", "get AB12"}));
    EXPECT_DOUBLE_EQ(session().heartbeat_due, context().run_time + 1.0);
}

TEST_F(RoomJoining, JoiningTheRoomOneHosts)
{
    std::string out;
    ASSERT_TRUE(brindle_host_room(&handle, 35400, out)) << out;
    rooms.calls.clear();
    // Calls the step after the resolve directly, so an empty log proves that the refusal came
    // before any request; the hosted session is left standing.
    EXPECT_FALSE(join_resolved_room(context(), rooms.room, out));
    EXPECT_EQ(out, "Cannot join room: already hosting this room");
    EXPECT_TRUE(rooms.calls.empty());
    EXPECT_TRUE(session().hosting);
}

// The game's own refusals: a room it rejects, and a room configuration it cannot take.
TEST_F(RoomJoining, TheGamesRoomChecks)
{
    for (const bool at_apply : {false, true}) {
        reset();
        SessionCallbacks callbacks;
        // Both callbacks take the same signature, so one refusal serves for either; a new
        // SessionCallbacks in each pass keeps the other one unset.
        auto refuse = [](void*, SessionState&, const SessionDescriptor&, std::string& text) {
            text = "needs the arena pack";
            return false;
        };
        if (at_apply)
            callbacks.apply_room_config = refuse;
        else
            callbacks.check_room_config = refuse;
        brindle_set_session_callbacks(&handle, callbacks);
        std::string out;
        EXPECT_FALSE(brindle_join_room(&handle, "AB12", out));
        EXPECT_EQ(out, std::string(at_apply ? "Cannot apply room config" : "Cannot join room") +
                           ": needs the arena pack");
        // Both checks come before the transport, so a refusal at either leaves phase 2 and no
        // connection.
        EXPECT_EQ(session().connect_phase, 2);
        EXPECT_TRUE(transport.joins.empty());
    }
}

// The reply's room stands in for the resolved one unless its code is empty.
TEST_F(RoomJoining, TheAttemptsRoom)
{
    rooms.attempt.room = hosted_room("AB12", "10.0.0.8:4000");
    std::string out;
    ASSERT_TRUE(brindle_join_room(&handle, "AB12", out)) << out;
    // Port 4000 can only come from the attempt's room; the resolved room has 35355.
    EXPECT_EQ(transport.joins, std::vector<std::string>{"10.0.0.8 4000"});

    reset();
    // The code is empty, so this room is passed over as a whole, its endpoint included.
    rooms.attempt.room = hosted_room("", "10.0.0.8:4000");
    ASSERT_TRUE(brindle_join_room(&handle, "AB12", out)) << out;
    EXPECT_EQ(transport.joins, std::vector<std::string>{"10.0.0.7 35355"});
}

// A pending transport join ends through the game's report.
TEST_F(RoomJoining, APendingTransportJoin)
{
    for (const bool succeeds : {true, false}) {
        reset();
        transport.join_pending = true;
        transport.join_message = "";
        std::string out;
        // True for a join that has only begun; the membership waits for the report below.
        ASSERT_TRUE(brindle_join_room(&handle, "AB12", out));
        EXPECT_FALSE(session().in_session);
        EXPECT_TRUE(session().transport_joining && session().transport_join_for_room);
        EXPECT_EQ(session().connecting_endpoint, "10.0.0.7:35355");
        EXPECT_EQ(session().connect_candidate, "lan_direct");
        if (succeeds) {
            // The provider answers at once, so this one report registers the membership, reads the
            // room and ends the join without a frame.
            brindle_on_direct_joined(&handle, nullptr, 0);
            EXPECT_TRUE(session().in_session);
            EXPECT_EQ(session().connect_phase, 9);
            EXPECT_EQ(session().status_text, "Joined room AB12");
            EXPECT_EQ(rooms.calls.back(), "get AB12");
        } else {
            // The text comes with its length, 9 bytes for "timed out", and becomes the status as
            // it is, with no prefix.
            brindle_on_direct_failed(&handle, "timed out", 9);
            EXPECT_FALSE(session().in_session);
            EXPECT_EQ(session().connect_phase, 10);
            EXPECT_EQ(session().status_text, "timed out");
            EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"timed out", 3}));
        }
        EXPECT_FALSE(session().transport_joining);
    }
}

// Candidates come from the room's host: only plain host texts reach the game, and a
// loopback one only while the room server is on this machine.
TEST_F(RoomJoining, OnlySafeCandidatesReachTheTransport)
{
    // One byte over the longest host accepted; dropping a character with substr(1) gives the 253
    // that still pass.
    const std::string long_host(254, 'a');
    const struct {
        const char* name;
        std::vector<ConnectionCandidate> candidates;
        const char* server;
        // The value lan is a marker: a candidate must be chosen, but its 253-byte host is not
        // compared.
        const char* chosen; // null: none
    } cases[] = {
        {"a blank",
         {{CandidateKind::lan_direct, 100, "10.0.0.7 :1", "", ""}},
         "http://127.0.0.1:8788",
         nullptr},
        {"a control byte",
         {{CandidateKind::lan_direct, 100, "10.0.\x01.7:1", "", ""}},
         "http://127.0.0.1:8788",
         nullptr},
        {"254 bytes",
         {{CandidateKind::lan_direct, 100, long_host + ":1", "", ""}},
         "http://127.0.0.1:8788",
         nullptr},
        {"253 bytes",
         {{CandidateKind::lan_direct, 100, long_host.substr(1) + ":1", "", ""}},
         "http://127.0.0.1:8788",
         "lan"},
        {"loopback, local server",
         {{CandidateKind::loopback, 100, "127.0.0.1:5", "", ""}},
         "http://localhost:8788",
         "127.0.0.1"},
        {"loopback, other server",
         {{CandidateKind::loopback, 100, "127.0.0.1:5", "", ""},
          {CandidateKind::public_direct, 200, "8.8.4.4:5", "", ""}},
         "https://rooms.example.org",
         "8.8.4.4"},
        {"a bad one skipped",
         {{CandidateKind::lan_direct, 100, "bad host:1", "", ""},
          {CandidateKind::lan_direct, 200, "10.1.1.1:2", "", ""}},
         "http://127.0.0.1:8788",
         "10.1.1.1"},
    };
    for (const auto& c : cases) {
        // choose_join_transport is called on its own here, so the server URL is written straight
        // into the session.
        session().server_url = c.server;
        RoomInfo room = hosted_room("AB12");
        room.descriptor.connection_candidates = c.candidates;
        const std::optional<ResolvedHostTransport> chosen = choose_join_transport(context(), room);
        // ASSERT and not EXPECT, because chosen is dereferenced next.
        ASSERT_EQ(chosen.has_value(), c.chosen != nullptr) << c.name;
        if (c.chosen != nullptr && std::string(c.chosen) != "lan") {
            EXPECT_EQ(chosen->host, c.chosen) << c.name;
        }
    }
}

// With a room server elsewhere, a hostile room cannot aim our transport at this machine.
TEST_F(RoomJoining, ALoopbackRoomFromAnotherServer)
{
    // A whole join is run here, so the server is named through the environment and not by writing
    // server_url.
    setenv("BRN_ROOM_SERVER_URL", "https://rooms.example.org", 1);
    rooms.room.descriptor.connection_candidates = {
        ConnectionCandidate{CandidateKind::loopback, 1, "127.0.0.1:22", "", ""}};
    std::string out;
    EXPECT_FALSE(brindle_join_room(&handle, "AB12", out));
    EXPECT_EQ(out, "Room has no supported connection candidate");
    EXPECT_TRUE(transport.joins.empty());
}

TEST_F(RoomJoining, AJoinLeavesTheSessionItIsIn)
{
    std::string out;
    ASSERT_TRUE(brindle_host_room(&handle, 35400, out));
    rooms.room = hosted_room("CD34");
    rooms.calls.clear();
    ASSERT_TRUE(brindle_join_room(&handle, "CD34", out)) << out;
    // Entry 0 is the resolve: the old room is left only once the new one has been looked up.
    EXPECT_EQ(rooms.calls[1], "leave AB12 m0 hs");
    EXPECT_EQ(session().room_code, "CD34");
    EXPECT_FALSE(session().hosting);

    // A refused leave stops the join, and its message is nested behind the join's own prefix.
    rooms.leave_ok = false;
    rooms.reason = "busy";
    rooms.room = hosted_room("EF56");
    EXPECT_FALSE(brindle_join_room(&handle, "EF56", out));
    EXPECT_EQ(out, "Cannot join while leaving current session: Cannot leave room: busy");
}

TEST_F(RoomJoining, ACallbackRemovedBeforeTheAttemptsReply)
{
    RoomInfo room = hosted_room("AB12");
    // Callbacks with nothing set take the transport away between the attempt and its reply.
    // join_with_attempt handles that reply, so it has to look for the callback again and not rely
    // on an earlier check.
    brindle_set_host_callbacks(&handle, HostCallbacks{});
    std::string out;
    EXPECT_FALSE(join_with_attempt(context(), room, rooms.attempt, out));
    EXPECT_EQ(out, "Cannot join room: no join callback registered");
    EXPECT_EQ(session().connect_phase, 10);
}

} // namespace
