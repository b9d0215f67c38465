/*
 * Covers the helpers that hosting and joining share: the starting state of a session, the creation
 * of the room request client, display names, membership notices and the end of a session. The
 * notice tests call a helper on the fixture's context and compare the queued notifications, text
 * and kind, in order. That queue keeps growing during a test, so expected lists hold everything
 * since the last clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "brindle/online/async_matchmaking.h"
#include "brindle/online/online_session.h"
#include "brindle/online/session_fixture.h"

namespace {

using brindle_test::room_member;
using Notices = std::vector<std::pair<std::string, std::int32_t>>;

using SessionShared = brindle_test::SessionTest;

TEST_F(SessionShared, AFreshSession)
{
    const SessionState& s = session();
    EXPECT_EQ(s.direct_port, 35355u);
    EXPECT_EQ(s.max_players, 8);
    EXPECT_EQ(s.visibility, 0);
    EXPECT_EQ(s.descriptor.session_phase, "lobby");
    EXPECT_FALSE(s.in_session || s.hosting || s.transport_joining || s.heartbeat_pending || s.list_pending ||
                 s.host_pending || s.kick_pending || s.remote_players_reported);
    // The pending room has its own default of 1, apart from the session's limit of 8.
    EXPECT_EQ(s.pending_room.max_players, 1);
    EXPECT_EQ(context().session_provider, nullptr);
    // The request client is made on first use, so a session that never goes online starts no
    // worker.
    EXPECT_EQ(context().matchmaking, nullptr);
}

// A worker that cannot start fails the request with the reason and keeps nothing, so
// the next request tries again.
TEST_F(SessionShared, AWorkerThatCannotStartIsTriedAgainNextTime)
{
    const std::system_error refused(std::make_error_code(std::errc::resource_unavailable_try_again));
    std::string error;
    // The last argument stands in for the step that starts the worker thread; throwing from it
    // imitates a system that has no thread to give.
    EXPECT_EQ(ensure_matchmaking_client(context(), error,
                                        [&](AsyncMatchmakingState*) -> std::thread { throw refused; }),
              nullptr);
    // The wording of what() differs between platforms, so the expected text is built from the
    // exception itself.
    EXPECT_EQ(error, std::string("Cannot start room requests: ") + refused.what());
    EXPECT_EQ(context().matchmaking, nullptr);
    std::string later;
    AsyncMatchmakingClient* client = ensure_matchmaking_client(context(), later);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(later.empty());
    // The context owns the client and the caller gets a plain pointer, which a second request
    // returns again without starting another worker.
    EXPECT_EQ(context().matchmaking.get(), client);
    EXPECT_EQ(ensure_matchmaking_client(context(), later), client);
}

TEST_F(SessionShared, Names)
{
    // The name comes first, then the member id, then a fixed text, so a notice never has a blank
    // where the player should be.
    EXPECT_EQ(remote_player_name(room_member("m1", "Ann")), "Ann");
    EXPECT_EQ(remote_player_name(room_member("m1", "")), "m1");
    EXPECT_EQ(remote_player_name(room_member("", "")), "Remote player");
    // Player 0's profile is looked up right after this, and the check below stops the test if
    // there is none.
    context().refresh_players();
    UserProfile* profile = context().player_user_profile(0);
    ASSERT_NE(profile, nullptr);
    profile->name.clear();
    EXPECT_EQ(local_player_name(context()), "Player");
    profile->name = "Dana";
    EXPECT_EQ(local_player_name(context()), "Dana");
    // The colon is added only with a reason, so an empty one leaves no dangling separator.
    EXPECT_EQ(prefixed_message("Cannot host room", ""), "Cannot host room");
    EXPECT_EQ(prefixed_message("Cannot host room", "why"), "Cannot host room: why");
    const std::vector<RoomMember> members = {room_member("a", "A"), room_member("b", "B"),
                                             room_member("b", "C")};
    // With a repeated id the first entry wins: B is found and C is not. An unknown id gives null,
    // which callers must check.
    EXPECT_EQ(find_room_member(members, "b")->display_name, "B");
    EXPECT_EQ(find_room_member(members, "z"), nullptr);
}

// One notice per group of a client label, and one per other member, in list order.
TEST_F(SessionShared, AnnouncementsGroupByClient)
{
    // A group is announced where its first member stands. In the interleaved row the labels run x,
    // y, x, so the notice for two players from x comes before the one for B. A group of one uses
    // the member's name and still mentions the client, while an empty name falls back to the id,
    // as in d left.
    const struct {
        const char* name;
        std::vector<RoomMember> members;
        const char* verb;
        Notices notices;
    } cases[] = {
        {"three from one client, then one",
         {room_member("a", "A", "pc1"), room_member("b", "B", "pc1"), room_member("c", "C", "pc1"),
          room_member("d", "D")},
         "joined",
         {{"3 players joined from client pc1", 0}, {"D joined", 0}}},
        {"one before the group",
         {room_member("d", "", ""), room_member("a", "A", "pc1"), room_member("b", "B", "pc1")},
         "left",
         {{"d left", 0}, {"2 players left from client pc1", 0}}},
        {"a lone labelled member",
         {room_member("a", "A", "pc2")},
         "joined",
         {{"A joined from client pc2", 0}}},
        {"interleaved labels",
         {room_member("a", "A", "x"), room_member("b", "B", "y"), room_member("c", "C", "x")},
         "left",
         {{"2 players left from client x", 0}, {"B left from client y", 0}}},
    };
    for (const auto& c : cases) {
        // The rows share one context, so notices from the previous row would otherwise count
        // toward this one.
        context().notifications.clear();
        announce_member_changes(context(), c.members, c.verb);
        EXPECT_EQ(notices(), c.notices) << c.name;
    }
}

// Joined first, then left; members without an id change the list but are never told.
TEST_F(SessionShared, MergingAnnouncesJoinsThenLeaves)
{
    std::vector<RoomMember> list = {room_member("a", "A"), room_member("", "Ghost")};
    // Members are matched by id: b is new and a is missing, which gives one notice each. Ghost
    // turns into Shade without a word, as neither has an id.
    merge_member_list(context(), list, {room_member("b", "B"), room_member("", "Shade")}, true);
    EXPECT_EQ(notices(), (Notices{{"B joined", 0}, {"A left", 0}}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].display_name, "Shade");
    // With false the list is still replaced, but b leaves silently and the count stays at two.
    merge_member_list(context(), list, {}, false);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(notices().size(), 2u);
}

TEST_F(SessionShared, EndingASessionWithANotice)
{
    // Registered so that the stop call made when the session ends can be counted.
    register_transport();
    join_as_member("m5");
    session().host_secret = "s";
    session().remote_players = {room_member("x", "X")};
    session().remote_players_reported = true;
    session().last_error = "old";
    // Set beforehand to show that ending the session leaves a running join attempt alone.
    session().attempt_pending = true;
    end_session_with_notice(context(), "Removed from online room");
    EXPECT_FALSE(session().in_session);
    EXPECT_TRUE(session().room_code.empty() && session().member_id.empty() &&
                session().remote_players.empty());
    EXPECT_FALSE(session().remote_players_reported);
    EXPECT_EQ(session().last_error, "");
    EXPECT_TRUE(session().attempt_pending); // the join state is not reset
    EXPECT_EQ(transport.stops, 1);
    // X was listed as a remote player, yet the given text is the sole notice: clearing that list
    // does not announce departures.
    EXPECT_EQ(notices(), (Notices{{"Removed from online room", 0}}));
}

} // namespace
