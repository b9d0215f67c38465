/*
 * Checks hosting, heartbeats, kicking, listing and leaving with a scripted room service plugged in
 * as the session provider, so an operation ends inside the call that began it. rooms sets what the
 * service answers and logs its calls; transport does the same for the game's connection. Tests set
 * those answers, call the session functions and compare session state, notices, call order and
 * stop counts. Heartbeats and list refreshes go by run time, which tests move through
 * brindle_update or set directly. Loops over cases rebuild the fixture by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/online/online_session.h"
#include "brindle/online/session_fixture.h"

namespace {

using brindle_test::room_member;

class RoomHosting : public brindle_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        // The handle is given the address of rooms, so a test can still change the service's
        // answers after this.
        brindle_set_session_provider(&handle, &rooms);
    }
    void TearDown() override
    {
        // Undone in reverse order: the provider goes before the base teardown runs.
        brindle_set_session_provider(&handle, nullptr);
        SessionTest::TearDown();
    }
    // Hosts room AB12 through the scripted service.
    void host()
    {
        register_transport();
        std::string out;
        ASSERT_TRUE(brindle_host_room(&handle, 35400, out)) << out;
        // The calls made while hosting are dropped, so tests can count later ones and index them
        // from 0.
        rooms.calls.clear();
    }
};

// Every way host_room ends through the room service.
TEST_F(RoomHosting, HostingOutcomes)
{
    const struct {
        const char* name;
        bool ready;
        bool callback;
        bool host_ok;
        const char* host_message;
        bool create_ok;
        const char* reason;
        bool ok;
        const char* text;
        // 1 only where the transport had started before the room service refused; a transport that
        // never came up is not stopped.
        int stops;
    } cases[] = {
        {"hosted", true, true, true, "", true, "", true, "Hosting room AB12", 0},
        {"unready", false, true, true, "", true, "", false, "Need a second pad", 0},
        {"no callback", true, false, true, "", true, "", false,
         "Cannot host room: no host callback registered", 0},
        {"transport refused", true, true, false, "port in use", true, "", false,
         "Cannot host room: port in use", 0},
        {"transport silent", true, true, false, "", true, "", false,
         "Cannot host room: failed to start transport", 0},
        {"create refused", true, true, true, "", false, "server full", false, "Cannot host room: server full",
         1},
        {"create silent", true, true, true, "", false, "", false, "Cannot host room: failed to publish room",
         1},
    };
    for (const auto& c : cases) {
        // TearDown comes before the fakes are replaced and SetUp after, so each case starts with a
        // fresh session and empty logs.
        TearDown();
        transport = {};
        rooms = {};
        SetUp();
        if (c.callback)
            register_transport();
        if (!c.ready) {
            SessionCallbacks callbacks;
            callbacks.check_players = [](void*, SessionState&, std::string& text) {
                text = "Need a second pad";
                return false;
            };
            brindle_set_session_callbacks(&handle, callbacks);
        }
        transport.host_ok = c.host_ok;
        transport.message = c.host_message;
        rooms.create_ok = c.create_ok;
        rooms.reason = c.reason;
        rooms.room.room_code = "AB12";
        // A marker. When the players' check refuses, the text goes to out alone and neither the
        // status nor last_error is touched; the other refusals write the same text to all three.
        session().status_text = "before";
        std::string out;
        EXPECT_EQ(brindle_host_room(&handle, 35400, out), c.ok) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
        EXPECT_EQ(session().status_text, c.ready ? c.text : "before") << c.name;
        EXPECT_EQ(session().last_error, c.ok || !c.ready ? "" : c.text) << c.name;
        EXPECT_EQ(session().in_session, c.ok) << c.name;
        EXPECT_EQ(transport.stops, c.stops) << c.name;
        // No request queue is made while a provider is set.
        EXPECT_EQ(context().matchmaking, nullptr) << c.name;
    }
}

TEST_F(RoomHosting, AHostedRoomCarriesItsDescription)
{
    rooms.room.descriptor.realtime_endpoint = "192.168.0.2:35355";
    // A negative count from the service is taken as 0.
    rooms.room.current_players = -3;
    host();
    EXPECT_TRUE(session().hosting);
    EXPECT_EQ(session().host_secret, "hs");
    EXPECT_EQ(session().member_id, "m0");
    // The port is the one asked for, 35400, while the endpoint is the room's own text with 35355;
    // neither is derived from the other.
    EXPECT_EQ(session().direct_port, 35400u);
    EXPECT_EQ(session().endpoint, "192.168.0.2:35355");
    EXPECT_EQ(session().player_count, 0);
    EXPECT_EQ(session().max_players, 4);
    EXPECT_EQ(transport.port, 35400);
    EXPECT_DOUBLE_EQ(session().heartbeat_due, context().run_time + 1.0);
}

TEST_F(RoomHosting, ReplacingAHostedRoomLeavesItFirst)
{
    host();
    // The create reply and the room read are scripted separately, so both get the new code.
    rooms.created.room_code = "CD34";
    rooms.room.room_code = "CD34";
    std::string out;
    EXPECT_TRUE(brindle_host_room(&handle, 35401, out));
    EXPECT_EQ(out, "Hosting room CD34");
    ASSERT_GE(rooms.calls.size(), 2u);
    // The old room is left with its own member id and secret, before anything else is asked of the
    // service, so hosting again must not overwrite these first.
    EXPECT_EQ(rooms.calls[0], "leave AB12 m0 hs");

    rooms.leave_ok = false;
    rooms.reason = "busy";
    // When the old room cannot be left, the new one does not replace it: the leave's own message
    // is nested in the text and CD34 stays hosted.
    EXPECT_FALSE(brindle_host_room(&handle, 35402, out));
    EXPECT_EQ(out, "Cannot replace hosted session: Cannot leave room: busy");
    EXPECT_EQ(session().room_code, "CD34");
}

// One heartbeat a second of run time, the host's carrying the room's description.
TEST_F(RoomHosting, HeartbeatsFollowTheRunTime)
{
    rooms.room.descriptor.realtime_endpoint = "192.168.0.2:35355";
    host();
    // With the first beat due at 1.0, the sums 0.5 and 0.99 bring none and 1.01 the first. The
    // next is then due at 2.01, so 1.51 and 1.81 bring none and 2.11 the second. The negative step
    // brings no beat.
    const float steps[] = {0.5f, 0.49f, 0.02f, 0.5f, 0.3f, 0.3f, -5.0f, 0.5f};
    const int beats_after[] = {0, 0, 1, 1, 1, 2, 2, 2};
    int beats = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        brindle_update(&handle, steps[i]);
        // rfind from position 0 tests whether the entry starts with the word; clearing the log
        // after each step keeps a beat from being counted twice.
        for (const std::string& call : rooms.calls)
            beats += call.rfind("heartbeat", 0) == 0 ? 1 : 0;
        rooms.calls.clear();
        EXPECT_EQ(beats, beats_after[i]) << i;
    }
    ASSERT_TRUE(rooms.heartbeat_room.has_value());
    EXPECT_EQ(rooms.heartbeat_room->room_code, "AB12");
    EXPECT_EQ(rooms.heartbeat_room->descriptor.realtime_endpoint, "192.168.0.2:35355");
}

// "member not found" ends only a member's session; a host keeps its room.
TEST_F(RoomHosting, MemberNotFound)
{
    for (const bool hosting : {false, true}) {
        TearDown();
        transport = {};
        rooms = {};
        SetUp();
        if (hosting)
            host();
        else
            join_as_member("m5");
        rooms.heartbeat_ok = false;
        rooms.reason = "Room server request failed (404): member not found";
        context().run_time = 10.0;
        // The run time of 10 is already past the due time, so a step of 0 is enough to send the
        // heartbeat.
        brindle_update(&handle, 0.0f);
        EXPECT_EQ(session().in_session, hosting) << hosting;
        if (hosting) {
            EXPECT_EQ(session().last_error, rooms.reason);
            EXPECT_EQ(session().status_text, "Hosting room AB12");
        } else {
            EXPECT_EQ(session().status_text, "Removed from online room");
            EXPECT_EQ(notices().back(),
                      (std::pair<std::string, std::int32_t>{"Removed from online room", 0}));
        }
        // The next due time is 10 + 1 in both passes, though the heartbeat failed and the member's
        // session has ended.
        EXPECT_DOUBLE_EQ(session().heartbeat_due, 11.0) << hosting;
    }
}

TEST_F(RoomHosting, AFailedHeartbeatOnlySetsTheLastError)
{
    join_as_member("m5");
    rooms.heartbeat_ok = false;
    // With no reason given the session supplies its own text. A failure without the removal phrase
    // leaves membership and status alone.
    rooms.reason = "";
    session().status_text = "kept";
    brindle_update(&handle, 0.0f);
    EXPECT_TRUE(session().in_session);
    EXPECT_EQ(session().last_error, "Room heartbeat failed");
    EXPECT_EQ(session().status_text, "kept");
}

// A heartbeat reply that no longer lists our id ends a member's session; with no id of
// our own it never does.
TEST_F(RoomHosting, HeartbeatReplyWithoutOurId)
{
    for (const char* own : {"m5", ""}) {
        TearDown();
        rooms = {};
        SetUp();
        join_as_member(own);
        // m5 is missing here, so that member is put out, its phase goes back to lobby and its
        // member list is emptied. An empty id cannot be missed, so the reply is taken over: phase
        // in_game and two members.
        rooms.room.members = {room_member("m0", "Host"), room_member("m6", "Bea")};
        rooms.room.descriptor.session_phase = "in_game";
        brindle_update(&handle, 0.0f);
        const bool kept = own[0] == '\0';
        EXPECT_EQ(session().in_session, kept) << own;
        EXPECT_EQ(session().descriptor.session_phase, kept ? "in_game" : "lobby") << own;
        EXPECT_EQ(session().room_members.size(), kept ? 2u : 0u) << own;
    }
}

TEST_F(RoomHosting, HeartbeatsAnnounceMemberChanges)
{
    host();
    rooms.room.members = {room_member("m0", "Host"), room_member("m6", "Bea")};
    brindle_update(&handle, 1.0f);
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Bea joined", 0}));
    // With this flag set, a heartbeat still updates the member list but no longer announces who
    // comes or goes.
    session().remote_players_reported = true;
    rooms.room.members = {room_member("m0", "Host")};
    const std::size_t before = notices().size();
    brindle_update(&handle, 1.0f);
    EXPECT_EQ(notices().size(), before);
    EXPECT_EQ(session().room_members.size(), 1u);
}

TEST_F(RoomHosting, Kicking)
{
    const struct {
        const char* name;
        bool hosting;
        const char* target;
        bool remove_ok;
        const char* reason;
        bool ok;
        const char* text;
    } cases[] = {
        {"kicked", true, "m6", true, "", true, "Kicked Bea"},
        {"unknown id", true, "m9", true, "", true, "Kicked m9"},
        {"oneself", true, "m0", true, "", false, "Cannot kick that player"},
        {"empty id", true, "", true, "", false, "Cannot kick that player"},
        {"as a member", false, "m6", true, "", false, "Only the public room host can kick players"},
        {"refused", true, "m6", false, "not yours", false, "Cannot kick player: not yours"},
        {"refused silently", true, "m6", false, "", false,
         "Cannot kick player: room service rejected removal"},
    };
    for (const auto& c : cases) {
        TearDown();
        transport = {};
        rooms = {};
        SetUp();
        // The list must be in place before hosting, so that the session knows the name for m6; m9
        // is on no list and is announced by its id.
        rooms.room.members = {room_member("m0", "Host"), room_member("m6", "Bea")};
        if (c.hosting)
            host();
        else
            join_as_member("m5");
        rooms.remove_ok = c.remove_ok;
        rooms.reason = c.reason;
        // The room as it stands after the removal, with m6 gone; it gives the count of 1 checked
        // for a successful kick.
        rooms.room.members = {room_member("m0", "Host")};
        std::string out;
        EXPECT_EQ(kick_player(context(), c.target, out), c.ok) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
        EXPECT_EQ(session().status_text, c.text) << c.name;
        EXPECT_EQ(session().last_error, c.ok ? "" : c.text) << c.name;
        if (c.ok) {
            EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{c.text, 0})) << c.name;
            EXPECT_EQ(session().room_members.size(), 1u) << c.name;
        }
    }
}

TEST_F(RoomHosting, RoomList)
{
    std::string out;
    EXPECT_TRUE(refresh_rooms(context(), false, out));
    EXPECT_EQ(out, "0 rooms visible");
    RoomInfo listed;
    listed.room_code = "ZZ99";
    rooms.list = {listed};
    // Within 2 s only the status comes back; force asks again.
    context().run_time = 1.9;
    EXPECT_TRUE(refresh_rooms(context(), false, out));
    EXPECT_EQ(out, "0 rooms visible");
    EXPECT_TRUE(refresh_rooms(context(), true, out));
    EXPECT_EQ(out, "1 rooms visible");
    EXPECT_EQ(session().room_codes, std::vector<std::string>{"ZZ99"});
    // The forced refresh ran at 1.9, so the next is due at 1.9 + 2. The unforced one before it
    // fell short of 2.0 and made no call, as the log of two shows.
    EXPECT_DOUBLE_EQ(session().room_list_due, 3.9);
    EXPECT_EQ(rooms.calls, (std::vector<std::string>{"list", "list"}));

    // A failure keeps the due time: the next refresh tries again at once.
    context().run_time = 4.0;
    rooms.list_ok = false;
    rooms.reason = "down";
    EXPECT_FALSE(refresh_rooms(context(), false, out));
    EXPECT_EQ(out, "Cannot refresh rooms: down");
    EXPECT_EQ(session().last_error, out);
    EXPECT_DOUBLE_EQ(session().room_list_due, 3.9);
    rooms.list_ok = true;
    EXPECT_TRUE(refresh_rooms(context(), false, out));
    // Two from before, the failed one and the retry.
    EXPECT_EQ(rooms.calls.size(), 4u);
}

TEST_F(RoomHosting, Leaving)
{
    std::string out;
    // Leaving without a session succeeds and keeps an older error; a leave that really ends a
    // session clears last_error.
    session().last_error = "old failure";
    EXPECT_TRUE(brindle_leave_session(&handle, out));
    EXPECT_EQ(out, "Not in an online session");
    EXPECT_EQ(session().last_error, "old failure");

    host();
    // A refused leave keeps both session and transport, so the same call can be tried again.
    rooms.leave_ok = false;
    rooms.reason = "";
    EXPECT_FALSE(brindle_leave_session(&handle, out));
    EXPECT_EQ(out, "Cannot leave room: room service rejected leave");
    EXPECT_TRUE(session().in_session);
    EXPECT_EQ(transport.stops, 0);

    rooms.leave_ok = true;
    EXPECT_TRUE(brindle_leave_session(&handle, out));
    EXPECT_EQ(out, "Left online room");
    EXPECT_EQ(rooms.calls.back(), "leave AB12 m0 hs");
    EXPECT_FALSE(session().in_session || session().hosting);
    EXPECT_TRUE(session().room_code.empty() && session().host_secret.empty());
    EXPECT_EQ(session().last_error, "");
    EXPECT_EQ(transport.stops, 1);

    // A session without a room code counts as a direct one, which the text shows; leaving it stops
    // the transport a second time.
    session().in_session = true;
    session().member_id = "direct:1";
    session().remote_players = {room_member("direct:2", "Cy")};
    session().remote_players_reported = true;
    EXPECT_TRUE(brindle_leave_session(&handle, out));
    EXPECT_EQ(out, "Left direct session");
    EXPECT_TRUE(session().member_id.empty() && session().remote_players.empty());
    EXPECT_FALSE(session().remote_players_reported);
    EXPECT_EQ(transport.stops, 2);
}

// A leave with a join still under way abandons it: the pending flags go and the game's
// pending transport join is closed, once.
TEST_F(RoomHosting, LeavingAbandonsAJoinUnderWay)
{
    register_transport();
    // A join halfway through is written in by hand. in_session is still false, hence the text for
    // no session although there is something to close.
    session().attempt_pending = true;
    session().attempt_request_id = 3;
    session().connect_phase = 1;
    session().transport_joining = true;
    session().join_token = "secret";
    std::string out;
    EXPECT_TRUE(brindle_leave_session(&handle, out));
    EXPECT_EQ(out, "Not in an online session");
    EXPECT_FALSE(session().attempt_pending || session().transport_joining);
    EXPECT_EQ(session().connect_phase, 0);
    EXPECT_EQ(session().join_token, "");
    EXPECT_EQ(transport.stops, 1);
}

// Hosting while the game's transport is still joining somewhere closes that join once
// before the new transport starts.
TEST_F(RoomHosting, HostingClosesAPendingTransportJoin)
{
    register_transport();
    session().transport_joining = true;
    session().connect_phase = 4;
    std::string out;
    EXPECT_TRUE(brindle_host_room(&handle, 35400, out)) << out;
    // Hosting that succeeds stops nothing by itself, so the one stop belongs to the old join.
    EXPECT_EQ(transport.stops, 1);
    EXPECT_EQ(transport.hosts, 1);
    EXPECT_FALSE(session().transport_joining);
}

// A member's heartbeat carries no description and leaves the host's descriptor alone.
TEST_F(RoomHosting, AMembersHeartbeatDescribesNothing)
{
    join_as_member("m5");
    session().descriptor.realtime_endpoint = "10.0.0.5:7777";
    // The refusal keeps a reply from overwriting the descriptor, so the checks show what sending
    // alone did to it.
    rooms.heartbeat_ok = false;
    rooms.reason = "down";
    brindle_update(&handle, 0.0f);
    EXPECT_EQ(rooms.calls, (std::vector<std::string>{"heartbeat AB12 m5 " + local_player_name(context())}));
    EXPECT_FALSE(rooms.heartbeat_room.has_value());
    EXPECT_EQ(session().descriptor.realtime_endpoint, "10.0.0.5:7777");
    EXPECT_TRUE(session().descriptor.connection_candidates.empty());
}

TEST_F(RoomHosting, ThePhaseGoesOutWithTheNextHeartbeat)
{
    host();
    // No frame is run: the setter itself brings the heartbeat forward instead of waiting for the
    // due time.
    EXPECT_TRUE(brindle_set_session_phase(&handle, "in_game"));
    ASSERT_EQ(rooms.calls.size(), 2u);
    EXPECT_EQ(rooms.calls[0].rfind("heartbeat AB12 m0", 0), 0u);
    ASSERT_TRUE(rooms.heartbeat_room.has_value());
    EXPECT_EQ(rooms.heartbeat_room->descriptor.session_phase, "in_game");
}

} // namespace
