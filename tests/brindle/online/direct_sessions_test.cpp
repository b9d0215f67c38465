#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/online/online_session.h"
#include "brindle/online/session_fixture.h"

namespace {

using brindle_test::room_member;
using DirectNotices = std::vector<std::pair<std::string, std::int32_t>>;

class DirectSessions : public brindle_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        register_transport();
    }
};

TEST_F(DirectSessions, Hosting)
{
    std::string out;
    ASSERT_TRUE(brindle_host_direct(&handle, 35500, out));
    EXPECT_EQ(out, "Hosting direct 192.168.0.2:35355");
    EXPECT_TRUE(session().in_session && session().hosting);
    EXPECT_EQ(session().visibility, 0);
    EXPECT_EQ(session().direct_port, 35500u);
    ASSERT_EQ(session().descriptor.connection_candidates.size(), 0u);
    EXPECT_EQ(session().descriptor.realtime_endpoint, "192.168.0.2:35355");

    transport.host_ok = false;
    transport.message = "";
    EXPECT_FALSE(brindle_host_direct(&handle, 35501, out));
    EXPECT_EQ(out, "Cannot host direct game: failed to start transport");
    // The old session was left first.
    EXPECT_FALSE(session().in_session);
    EXPECT_EQ(transport.stops, 1);
}

TEST_F(DirectSessions, JoiningAtOnceAndFailures)
{
    const struct {
        const char* name;
        const char* host;
        std::uint16_t port;
        bool join_ok;
        const char* message;
        bool ok;
        const char* text;
        std::size_t calls;
    } cases[] = {
        {"port 0", "10.0.0.9", 0, true, "", false, "Cannot join direct game: invalid host or port", 0},
        {"empty host", "", 7000, true, "", false, "Cannot join direct game: invalid host or port", 0},
        {"refused", "10.0.0.9", 7000, false, "", false, "Cannot join direct game: failed to reach host", 1},
        {"refused, told why", "10.0.0.9", 7000, false, "no route", false, "Cannot join direct game: no route",
         1},
        {"joined", "10.0.0.9", 7000, true, "", true, "Joined direct 10.0.0.9:7000", 1},
    };
    for (const auto& c : cases) {
        transport.joins.clear();
        transport.join_ok = c.join_ok;
        transport.join_message = c.message;
        std::string out;
        EXPECT_EQ(brindle_join_direct(&handle, c.host, c.port, out), c.ok) << c.name;
        EXPECT_EQ(out, c.text) << c.name;
        EXPECT_EQ(transport.joins.size(), c.calls) << c.name;
    }
    EXPECT_TRUE(session().in_session);
    EXPECT_FALSE(session().hosting);
    EXPECT_EQ(session().connect_phase, 9);
    EXPECT_EQ(session().connect_candidate, "lan_direct");
}

TEST_F(DirectSessions, APendingJoinAndItsReports)
{
    // No join pending: both reports do nothing.
    brindle_on_direct_joined(&handle, "x", 1);
    brindle_on_direct_failed(&handle, "y", 1);
    EXPECT_FALSE(session().in_session);
    EXPECT_TRUE(notices().empty());

    transport.join_pending = true;
    std::string out;
    ASSERT_TRUE(brindle_join_direct(&handle, "10.0.0.9", 7000, out));
    EXPECT_EQ(out, "Joining direct 10.0.0.9:7000");
    EXPECT_EQ(session().connect_phase, 4);
    EXPECT_FALSE(session().in_session);
    brindle_on_direct_failed(&handle, "", 0);
    EXPECT_EQ(session().status_text, "No server found");
    EXPECT_EQ(session().last_error, "No server found");
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"No server found", 3}));
    EXPECT_EQ(transport.stops, 0);

    ASSERT_TRUE(brindle_join_direct(&handle, "10.0.0.9", 7000, out));
    brindle_on_direct_joined(&handle, "", 0);
    EXPECT_TRUE(session().in_session);
    EXPECT_EQ(session().status_text, "Joined direct 10.0.0.9:7000");
    EXPECT_EQ(notices().back().second, 1);
}

// Hosting while a direct join is still connecting closes that join, once.
TEST_F(DirectSessions, AHostDuringAPendingJoinClosesItOnce)
{
    transport.join_pending = true;
    std::string out;
    ASSERT_TRUE(brindle_join_direct(&handle, "10.0.0.9", 7000, out));
    ASSERT_TRUE(brindle_host_direct(&handle, 35500, out)) << out;
    EXPECT_EQ(transport.stops, 1);
    EXPECT_FALSE(session().transport_joining);
}

TEST_F(DirectSessions, RemotePlayersFromTheGame)
{
    std::string out;
    ASSERT_TRUE(brindle_host_direct(&handle, 35500, out));
    brindle_set_remote_players(&handle,
                               {room_member("direct:1", "Ann", "pc1"), room_member("direct:2", "Bo", "pc1"),
                                room_member("direct:3", "Cy")},
                               true);
    const DirectNotices told = notices();
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[told.size() - 2],
              (std::pair<std::string, std::int32_t>{"2 players joined from client pc1", 0}));
    EXPECT_EQ(told.back(), (std::pair<std::string, std::int32_t>{"Cy joined", 0}));
    EXPECT_TRUE(session().remote_players_reported);
    EXPECT_EQ(session().player_count, 4);
    brindle_set_remote_players(&handle, {room_member("direct:3", "Cy")}, true);
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"2 players left from client pc1", 0}));
    EXPECT_EQ(session().player_count, 2);

    // A member of a public room has no say.
    join_as_member("m5");
    session().hosting = false;
    brindle_set_remote_players(&handle, {}, true);
    EXPECT_EQ(session().remote_players.size(), 1u);
}

TEST_F(DirectSessions, Kicking)
{
    std::string out;
    EXPECT_FALSE(kick_direct_player(context(), room_member("direct:1", "Ann"), out));
    EXPECT_EQ(out, "Only the host can kick direct players");
    ASSERT_TRUE(brindle_host_direct(&handle, 35500, out));
    RoomMember host = room_member("direct:0", "Me");
    host.is_host = true;
    EXPECT_FALSE(kick_direct_player(context(), host, out));
    EXPECT_EQ(out, "Cannot kick that player");
    transport.kick_ok = false;
    transport.kick_message = "";
    EXPECT_FALSE(kick_direct_player(context(), room_member("direct:1", "Ann"), out));
    EXPECT_EQ(out, "Cannot kick player");
    transport.kick_ok = true;
    EXPECT_TRUE(kick_direct_player(context(), room_member("direct:1", "Ann"), out));
    EXPECT_EQ(out, "Kicked Ann");
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Kicked Ann", 0}));
    EXPECT_EQ(transport.kicks, (std::vector<std::string>{"direct:1", "direct:1"}));
    brindle_set_host_callbacks(&handle, HostCallbacks{});
    EXPECT_FALSE(kick_direct_player(context(), room_member("direct:1", "Ann"), out));
    EXPECT_EQ(out, "Direct kick is not available for this game");
}

TEST(SessionPlayerCount, Rules)
{
    const auto members = [](std::initializer_list<const char*> ids) {
        std::vector<RoomMember> out;
        for (const char* id : ids)
            out.push_back(room_member(id, ""));
        return out;
    };
    struct Case {
        const char* name;
        int local;
        bool in_session;
        const char* room_code;
        const char* own;
        std::int32_t player_count;
        std::vector<RoomMember> room_members;
        bool reported;
        std::vector<RoomMember> remote;
        std::int32_t count;
    };
    const Case cases[] = {
        {"offline", 2, false, "", "", 0, {}, false, {}, 2},
        {"room count", 1, true, "AB", "m1", 3, members({"a", "b", "c", "d", "e"}), false, {}, 3},
        {"room members", 1, true, "AB", "m1", 0, members({"a", "b", "c", "m1"}), false, {}, 4},
        {"room empty", 2, true, "AB", "m1", 0, {}, false, {}, 2},
        {"reported, own id", 1, true, "", "m1", 0, {}, true, members({"m1", "a", "b"}), 3},
        {"reported, no own id", 1, true, "", "", 0, {}, true, members({"m1", "a", "b"}), 4},
        {"direct members", 1, true, "", "m1", 0, members({"m1", "a"}), false, {}, 2},
        {"direct members, no own id", 1, true, "", "", 0, members({"m1", "a"}), false, {}, 3},
    };
    for (const Case& c : cases) {
        SessionState s;
        s.players.resize(static_cast<std::size_t>(c.local));
        s.in_session = c.in_session;
        s.room_code = c.room_code;
        s.member_id = c.own;
        s.player_count = c.player_count;
        s.room_members = c.room_members;
        s.remote_players_reported = c.reported;
        s.remote_players = c.remote;
        EXPECT_EQ(session_player_count(s), c.count) << c.name;
    }
}

} // namespace
