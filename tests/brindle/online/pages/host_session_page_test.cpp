/*
 * Drives the page that starts hosting, both through its built widget table and through simulated
 * input. A test opens the page, changes the session or the port text, and checks the widgets,
 * notices and top page that follow. The port text lives in the page state while the room name,
 * player cap and visibility live in the session. Test doubles for the transport and the room
 * provider show whether hosting was really started.
 */
#include "brindle/online/pages/host_session_page.h"

#include <gtest/gtest.h>

#include <string>

#include "brindle/online/online_session.h"
#include "brindle/online/pages/online_pages.h"
#include "brindle/online/pages/online_pages_fixture.h"
#include "brindle/online/pages/session_page.h"

namespace {

using brindle_test::widget_table;

class HostSessionPage : public brindle_test::OnlinePagesTest {
protected:
    OnlinePageState& state() { return top_state<OnlinePageState>(); }
};

TEST_F(HostSessionPage, AValidPortOffersBothWaysToHost)
{
    session().display_name = "Evening";
    open(kHostSessionPageId);
    // Max Players has no left or right link, because those inputs change its value through
    // max_players(-1) and max_players(1). The buttons below it are the ones reached sideways.
    EXPECT_EQ(
        widget_table(build()),
        "2700 k0 r0 @401 [Host Session] [-] - 0/0/0/0\n"
        "2701 k0 r0 @402 [Network session setup] [-] - 0/0/0/0\n"
        "2720 k5 r0 @420 [Room Name] [Shown in the public server browser.] - 0/2721/0/0 edit {Evening} 48 "
        "Room Name\n"
        "2721 k5 r0 @421 [Host Port] [UDP port used by direct and public hosting.] - 2720/2732/0/0 edit "
        "{35355} 6 35355\n"
        "2732 k4 r0 @422 [Max Players] [Session-wide player cap advertised to the room backend.] <8> - lr "
        "max_players(-1) max_players(1) 2721/2730/0/0\n"
        "2724 k1 r0 @424 [Host Public] [Lists this game on the configured room server.] host_public(0) "
        "2732/0/2730/2723\n"
        "2723 k1 r0 @431 [Host Direct] [Starts direct/private hosting without listing this game.] "
        "host_direct(0) 2732/0/2724/0\n"
        "2730 k1 r0 @430 [Back] [-] pop 2732/0/0/2724\n"
        "focus 2720\n");
    EXPECT_EQ(widget(2720).edit_text, &session().display_name) << "the room name is the session's own";
}

TEST_F(HostSessionPage, ABadPortBlocksHostingButNotLeaving)
{
    // These are the colours that end a blocked button's line in the table.
    const char* blocked = " c 82,26,28,255 230,200,205,255 235,92,92,255";
    // 0 and 65536 lie just outside the range. "80x" is refused here because the whole text has to
    // be a number, whereas parse_transport_port accepts "80abc" as 80.
    for (const char* port : {"0", "65536", "abc", "80x"}) {
        // Each round ends joined and hosting, so the session is reset before the next port is
        // tried.
        session() = SessionState{};
        session().room_list_due = 1e9;
        open(kHostSessionPageId);
        state().port_text = port;
        const std::string table = widget_table(build());
        EXPECT_NE(table.find("2701 k0 r0 @402 [Enter a port from 1 to 65535.]"), std::string::npos) << port;
        EXPECT_NE(
            table.find("2724 k1 r0 @424 [Host Public] [Enter a port from 1 to 65535.] - 2732/0/2730/2723" +
                       std::string(blocked)),
            std::string::npos)
            << table;
        // The "-" after the help text shows that the button has no action, so it cannot be
        // activated with a bad port.
        EXPECT_NE(table.find("2723 k1 r0 @431 [Host Direct] [Enter a port from 1 to 65535.] - 2732/0/2724/0" +
                             std::string(blocked)),
                  std::string::npos)
            << table;

        // The port text is still bad, but in a session button 2723 leaves instead of hosting, and
        // leaving needs no port.
        join_as_member("m5");
        std::string member = widget_table(build());
        EXPECT_NE(
            member.find("2723 k1 r0 @431 [Leave Session] [Disconnect from the current session.] leave(0) "
                        "2732/0/2724/0\n"),
            std::string::npos)
            << member;
        session().hosting = true;
        member = widget_table(build());
        EXPECT_NE(member.find("2723 k1 r0 @431 [Stop Hosting] [Close the hosted session before joining "
                              "elsewhere.] leave(0) 2732/0/2724/0\n"),
                  std::string::npos)
            << member;
    }
}

TEST_F(HostSessionPage, TheCapIsShownClampedAndStoredUnchanged)
{
    open(kHostSessionPageId);
    // Clamping to 1 to 32 affects only the text: 0 shows as 1 and 40 as 32, while the stored
    // number stays as it was.
    for (const auto& [stored, shown] : {std::pair{0, "1"}, std::pair{40, "32"}, std::pair{5, "5"}}) {
        session().max_players = stored;
        frame();
        EXPECT_EQ(detail_of(2732), shown);
        EXPECT_EQ(session().max_players, stored);
    }
    // Left at 1 keeps 1, right at 32 keeps 32, by the page inputs.
    press("down");
    press("down");
    // Left and right change the cap only while this row has the focus; elsewhere they may move the
    // focus instead.
    ASSERT_EQ(focus(), 2732u);
    session().max_players = 1;
    press("left");
    EXPECT_EQ(session().max_players, 1);
    press("right");
    EXPECT_EQ(session().max_players, 2);
    session().max_players = 32;
    press("right");
    EXPECT_EQ(session().max_players, 32);
}

TEST_F(HostSessionPage, HostDirectPopsThePageAndABadPortKeepsTheVisibility)
{
    open(kHostSessionPageId);
    // Starts from 1 so that the handler's change to 0 can be seen.
    session().visibility = 1;
    state().port_text = "0";
    call(online_host_direct_handler, 0);
    EXPECT_EQ(session().visibility, 0) << "set before the port check, kept after it failed";
    EXPECT_EQ(session().status_text, "Enter a port from 1 to 65535.");
    EXPECT_EQ(session().last_error, "Enter a port from 1 to 65535.");
    // The number is the kind of notice: 3 goes with a refusal here, and 1 with success below.
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Enter a port from 1 to 65535.", 3}));
    // The port check comes before the transport, so no attempt to host was made.
    EXPECT_EQ(transport.hosts, 0);
    EXPECT_EQ(top(), kHostSessionPageId);

    state().port_text = "35400";
    // The way runs 2720, 2721, 2732, 2730 with down, then 2724 and 2723 with right, following the
    // links in the table above.
    for (const char* input : {"down", "down", "down", "right", "right"})
        press(input);
    ASSERT_EQ(focus(), 2723u);
    press("confirm");
    EXPECT_EQ(transport.hosts, 1);
    EXPECT_EQ(transport.port, 35400);
    EXPECT_EQ(notices().back().second, 1);
    EXPECT_EQ(top(), kSessionPageId);
}

TEST_F(HostSessionPage, HostPublicPublishesARoom)
{
    // Public hosting needs a provider to create the room. "AB12" is set nowhere in this test, so
    // it comes from that provider.
    brindle_set_session_provider(&handle, &rooms);
    open(kHostSessionPageId);
    press("down");
    press("down");
    press("down");
    ASSERT_EQ(focus(), 2730u);
    press("right");
    ASSERT_EQ(focus(), 2724u);
    press("confirm");
    EXPECT_EQ(session().visibility, 1);
    EXPECT_EQ(session().room_code, "AB12");
    EXPECT_EQ(notices().back().second, 1);
    EXPECT_EQ(top(), kSessionPageId);

    // A refused host leaves the page open with the reason.
    std::string left;
    // The first part left the session hosting, so it is ended before the second attempt begins
    // from a clean start.
    leave_session(context(), left);
    rooms.create_ok = false;
    rooms.reason = "full";
    open(kHostSessionPageId);
    // The provider now refuses to create a room, so the notice is of kind 3 and the session page
    // does not open.
    call(online_host_public_handler, 0);
    EXPECT_EQ(notices().back().second, 3);
    EXPECT_EQ(top(), kHostSessionPageId);
}

} // namespace
