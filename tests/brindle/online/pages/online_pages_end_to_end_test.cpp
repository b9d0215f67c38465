/*
 * Plays one join from the session menu to the joined room, with a stub room server on this machine
 * and the fixture's fake transport. A separate publisher creates two rooms; the page lists them, a
 * press on the first row queues the join, and the room's candidate address reaches the transport.
 * The test then reports the connection itself and waits for the session to say it joined. Answers
 * take real time to arrive, so frames_until keeps frames running meanwhile.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "brindle/online/online_session.h"
#include "brindle/online/pages/online_pages.h"
#include "brindle/online/pages/online_pages_fixture.h"
#include "brindle/online/room_server_matchmaking.h"
#include "brindle/online/stub_room_server.h"

namespace {

using EndClock = std::chrono::steady_clock;

class OnlinePagesEndToEnd : public brindle_test::OnlinePagesTest {
protected:
    // Page frames of 0.1 s of run time, 10 ms apart, until done holds or the time is up.
    template <typename Done>
    bool frames_until(Done done, double seconds)
    {
        const auto until = EndClock::now() + std::chrono::duration<double>(seconds);
        const PageInputs none;
        while (!done() && EndClock::now() < until) {
            brindle_set_page_cursor(&handle, &none);
            // Run time goes up to ten times faster than the clock: 2 real seconds allow about 20 s
            // of it, so timers counted in run time come due early.
            brindle_update_pages(&handle, 0.1f, 1000, 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asked once more, so a condition met by the very last frame still counts.
        return done();
    }
    std::string row_label(std::uint32_t id)
    {
        // Searched by hand because widget() fails the test for a missing id, and a row may be
        // missing until the list arrives.
        const Widget* w = nullptr;
        for (const Widget& each : context().page_ui.widgets)
            if (each.id == id)
                w = &each;
        return w != nullptr && w->label != nullptr ? w->label : "";
    }
};

TEST_F(OnlinePagesEndToEnd, BrowseJoinAPublicRoomFromTheSessionPage)
{
    brindle_test::StubRoomServer server(nlohmann::json::object(), QT_ROOM_SERVER_MODEL);
    ASSERT_TRUE(server.started());
    setenv("BRN_ROOM_SERVER_URL", server.url().c_str(), 1);
    // Two rooms another machine published, reachable on the loopback address.
    RoomServerMatchmaking publisher;
    for (const char* name : {"Arena", "Bay"}) {
        RoomInfo room;
        room.session_name = name;
        room.host_name = "Hana";
        room.max_players = 4;
        room.descriptor = build_session_descriptor(context());
        room.descriptor.connection_candidates = {
            ConnectionCandidate{CandidateKind::loopback, 100, "127.0.0.1:40001", "", ""}};
        CreateRoomResult created;
        std::string error;
        ASSERT_TRUE(publisher.create_room(server.url(), room, created, error)) << error;
    }
    transport.join_pending = true;
    // Undoes the far-off due time from SetUp, so the room list may be fetched.
    session().room_list_due = 0.0;

    ASSERT_TRUE(brindle_open_session_menu(&handle));
    frame();
    for (int i = 0; i < 3; ++i)
        press("down");
    ASSERT_EQ(focus(), 204u) << "Join Game";
    press("confirm");
    ASSERT_EQ(top(), kOnlineMenuPageId);
    press("down");
    press("confirm");
    ASSERT_EQ(top(), kBrowseServersPageId);

    ASSERT_TRUE(frames_until([&] { return row_label(2726) == "Bay"; }, 2.0)) << session().status_text;
    EXPECT_EQ(row_label(2725), "Arena");
    press("down");
    ASSERT_EQ(focus(), 2725u);
    press("confirm");
    // Queued with the room server: news, and the list stays to show the progress.
    ASSERT_FALSE(notices().empty());
    EXPECT_EQ(notices().back().first.rfind("Resolving room ", 0), 0u) << notices().back().first;
    EXPECT_EQ(notices().back().second, 0);
    EXPECT_EQ(top(), kBrowseServersPageId);
    ASSERT_TRUE(frames_until([&] { return !transport.joins.empty(); }, 5.0)) << session().status_text;
    EXPECT_EQ(transport.joins[0], "127.0.0.1 40001");
    // One more frame rebuilds the rows, so the widgets read below show the pending join.
    frame();
    EXPECT_TRUE(session().transport_joining);
    EXPECT_STREQ(widget(2725).value_text, "JOINING");
    EXPECT_STREQ(widget(2726).value_text, "JOINING");
    EXPECT_TRUE(widget(2725).on_activate.empty());
    EXPECT_EQ(top(), kBrowseServersPageId) << "a pending join leaves the page open";

    // Plays the transport's report of success; until it comes, join_pending keeps the join open.
    brindle_on_direct_joined(&handle, nullptr, 0);
    ASSERT_TRUE(frames_until([&] { return session().status_text.rfind("Joined room ", 0) == 0; }, 5.0))
        << session().status_text;
    EXPECT_TRUE(session().in_session);
    EXPECT_FALSE(session().transport_joining);
    EXPECT_EQ(session().status_text, "Joined room " + session().room_code);
}

} // namespace
