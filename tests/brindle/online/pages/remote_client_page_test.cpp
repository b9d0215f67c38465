/*
 * Checks the page for one remote player, which offers a kick to a host who may do it and a plain
 * notice otherwise. A test fills the session, opens the page over the players list with an index
 * into the sorted remote players, and reads the widgets or presses confirm. The kick then goes to
 * the game's transport or to the room server, depending on the kind of session. Success returns to
 * the players list, while a refusal or a stale index leaves the page where it is.
 */
#include "brindle/online/pages/remote_client_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brindle/online/pages/online_pages_fixture.h"
#include "brindle/online/pages/players_page.h"

namespace {

using brindle_test::room_member;
using brindle_test::widget_table;

class RemoteClientPage : public brindle_test::OnlinePagesTest {
protected:
    // The players page is opened first so that a successful kick has it to return to. The index
    // counts sorted remote players, without ourselves. A failed assertion here leaves only this
    // helper, and the calling test goes on.
    void open_remote(std::int32_t index)
    {
        open(kPlayersPageId);
        ASSERT_TRUE(push_page_with_arg(context().pages, kRemoteClientPageId, index));
        frame();
    }
};

TEST_F(RemoteClientPage, TheDirectHostKicksThroughTheGame)
{
    session().in_session = true;
    session().hosting = true;
    session().remote_players_reported = true;
    session().remote_players = {room_member("direct:2", "Cy", "pc")};
    open_remote(0);
    // The detail text appears twice, as the subtitle 2501 and in the focusable row 2510. As a kick
    // is possible, the default focus is 2511, so confirm works without moving first.
    EXPECT_EQ(
        widget_table(build()),
        "2500 k0 r0 @401 [Cy] [-] - 0/0/0/0\n"
        "2501 k0 r0 @402 [Remote player | Direct | Client pc | State Lobby | Last seen 0s ago | direct:2 | "
        "Select for actions.] [-] - 0/0/0/0\n"
        "2510 k6 r0 @420 [Remote Client] [Remote player | Direct | Client pc | State Lobby | Last seen 0s "
        "ago | "
        "direct:2 | Select for actions.] - 0/2511/0/0\n"
        "2511 k1 r0 @421 [Kick Player] [Disconnect this client from the direct session.] kick(0) "
        "2510/2530/0/0 "
        "c 82,26,28,255 220,220,230,255 235,92,92,255\n"
        "2530 k1 r0 @430 [Back] [-] pop 2511/0/0/0\n"
        "focus 2511\n");
    EXPECT_EQ(focus(), 2511u);
    press("confirm");
    EXPECT_EQ(transport.kicks, std::vector<std::string>{"direct:2"});
    EXPECT_EQ(top(), kPlayersPageId) << "a kick that succeeded goes back to the players";
}

TEST_F(RemoteClientPage, TheRoomHostKicksThroughTheRoomServer)
{
    // The provider has to be set before the page opens, since the frames already talk to it.
    brindle_set_session_provider(&handle, &rooms);
    session().in_session = true;
    session().hosting = true;
    session().room_code = "AB12";
    session().host_secret = "hs";
    // Our own id drops m0 from the remote list, so index 0 is Dee, and m4 is the id the server
    // must be asked to remove.
    session().member_id = "m0";
    session().room_members = {room_member("m0", "Host"), room_member("m4", "Dee")};
    // The frames' heartbeats read the room back from the server.
    rooms.room.members = session().room_members;
    open_remote(0);
    EXPECT_STREQ(widget(2511).label, "Kick Player");
    EXPECT_STREQ(widget(2511).secondary_text, "Remove this client from the public room.");
    press("confirm");
    EXPECT_NE(std::find(rooms.calls.begin(), rooms.calls.end(), "remove AB12 m4"), rooms.calls.end());
    EXPECT_TRUE(transport.kicks.empty());

    // A refused kick leaves the page open.
    rooms.remove_ok = false;
    rooms.reason = "busy";
    // The session takes its members from the scripted room again, so the second try starts from
    // the list that the heartbeats will also deliver.
    session().room_members = rooms.room.members;
    open_remote(0);
    press("confirm");
    EXPECT_EQ(top(), kRemoteClientPageId);
}

TEST_F(RemoteClientPage, AMemberSeesHostManagedAndAStaleIndexTheGoneForm)
{
    // A joined member is not hosting, so 2511 turns into a label. Row 2510 then links straight
    // down to 2530, and the default focus moves to Back.
    join_as_member("m5");
    session().room_members = {room_member("m5", "Me"), room_member("h0", "Hana")};
    open_remote(0);
    EXPECT_EQ(
        widget_table(build()),
        "2500 k0 r0 @401 [Hana] [-] - 0/0/0/0\n"
        "2501 k0 r0 @402 [Remote player | brindle-roomd | Room AB12 | State Lobby | Last seen 0s ago | h0 | "
        "Host-managed.] [-] - 0/0/0/0\n"
        "2510 k6 r0 @420 [Remote Client] [Remote player | brindle-roomd | Room AB12 | State Lobby | Last "
        "seen 0s "
        "ago | h0 | Host-managed.] - 0/2530/0/0\n"
        "2511 k0 r0 @421 [Host Managed] [Only the host can manage this client.] - 2510/2530/0/0 c "
        "24,24,32,255 "
        "150,150,165,255 120,170,255,255\n"
        "2530 k1 r0 @430 [Back] [-] pop 2510/0/0/0\n"
        "focus 2530\n");
    EXPECT_EQ(focus(), 2530u);

    // There is one remote player, so index 3 is past the end, as when players leave while the page
    // is open. The page still builds, with fixed texts in place of the name and details.
    open_remote(3);
    EXPECT_EQ(widget_table(build()),
              "2500 k0 r0 @401 [Remote Player] [-] - 0/0/0/0\n"
              "2501 k0 r0 @402 [This remote player is no longer connected.] [-] - 0/0/0/0\n"
              "2510 k6 r0 @420 [Remote Client] [This remote player is no longer connected.] - 0/2530/0/0\n"
              "2511 k0 r0 @421 [Host Managed] [This remote player is no longer available.] - 2510/2530/0/0 c "
              "24,24,32,255 150,150,165,255 120,170,255,255\n"
              "2530 k1 r0 @430 [Back] [-] pop 2510/0/0/0\n"
              "focus 2530\n");
    // The handler checks its index at both ends: 3 is too high and -1 too low, and neither kicks
    // anyone or closes the page.
    call(players_kick_remote_handler, 3);
    call(players_kick_remote_handler, -1);
    EXPECT_EQ(top(), kRemoteClientPageId);
}

TEST_F(RemoteClientPage, TheRoomsOwnHostIsNeverKicked)
{
    session().in_session = true;
    session().hosting = true;
    session().room_code = "AB12";
    session().host_secret = "hs";
    RoomMember other_host = room_member("m1", "Hal");
    // Hosting, the room code and the secret would together allow a kick, so the host mark on Hal
    // is what prevents it.
    other_host.is_host = true;
    session().room_members = {other_host};
    open_remote(0);
    EXPECT_EQ(widget(2511).kind, kWidgetLabel);
    EXPECT_STREQ(widget(2511).label, "Host Managed");
}

} // namespace
