/*
 * Checks the lobby page in its offline, hosting and joined forms, together with the actions behind
 * its buttons. The fixture starts the framework and pushes the page; tests then arrange the
 * session by hand or through a scripted room provider, and build the view directly or call an
 * action with a context of their own. Results are read from a text table of the widgets, the
 * status text, the notices, the page stack and a counter that the start handler raises. Session
 * state has to be arranged before the build or action that reads it.
 */
#include "brindle/online/pages/session_page.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "brindle/core/page_desc.h"
#include "brindle/core/page_stack.h"
#include "brindle/online/online_session.h"
#include "brindle/online/session_fixture.h"
#include "brindle/pages/page_actions.h"
#include "brindle/pages/page_context.h"
#include "brindle/pages/page_view.h"

namespace {

using brindle_test::room_member;

// The value starts at -1 so that a handler called with 0 can be told from one that was not called.
struct StartHandlerCalls {
    int count = 0;
    std::int32_t value = -1;
};

// The user pointer is the one given when the handler was added, here the fixture's calls member.
void record_session_start(void* user, std::int32_t value)
{
    auto* calls = static_cast<StartHandlerCalls*>(user);
    ++calls->count;
    calls->value = value;
}

std::string hex_colour_text(const PageColour& c)
{
    std::ostringstream out;
    // The casts make the channels print as numbers; a byte-sized channel would otherwise come out
    // as a character.
    out << std::hex << int(c.r) << "," << int(c.g) << "," << int(c.b);
    return out.str();
}

// A started framework (its pages registered), without video; the session page is
// pushed and built directly.
class SessionPage : public brindle_test::SessionTest {
protected:
    // The framework is started before the handler is added and the menu opened, because opening
    // needs the registered page. If the last assertion fails, the test body is not run.
    void SetUp() override
    {
        SessionTest::SetUp();
        BrindleStartConfig config;
        config.data_dir = data().string();
        brindle_start(&handle, config);
        register_transport();
        const std::uint32_t id = brindle_add_handler(&handle, record_session_start, &calls);
        // The recorder takes the first of the two menu handlers, the one a successful start calls.
        brindle_set_main_menu_handlers(&handle, {id, 0});
        ASSERT_TRUE(brindle_open_session_menu(&handle));
    }
    void TearDown() override
    {
        // The provider is withdrawn while the base fixture is still up, so the handle does not
        // keep one test's provider during the rest of the teardown.
        brindle_set_session_provider(&handle, nullptr);
        SessionTest::TearDown();
    }
    // Each call gives a fresh context with pointers to the live state and stack, so an action
    // called with it changes the real session, while changes to its own fields stay with the
    // caller.
    PageContext page_context()
    {
        PageContext pc;
        pc.ctx = &context();
        pc.stack = &context().pages;
        pc.page_id = kSessionPageId;
        return pc;
    }
    PageView build() { return build_session_page(page_context()); }
    // One line a widget: id kind slot, label, detail, the confirm action, the four
    // targets, and the colours where they are not the defaults.
    std::string widget_table()
    {
        const PageView view = build();
        std::ostringstream out;
        for (std::size_t i = 0; i < view.widget_count; ++i) {
            const Widget& w = view.widgets[i];
            // Label and detail may be null, and streaming a null character pointer is undefined,
            // so both print as empty text.
            out << w.id << " " << int(w.kind) << " " << w.layout_slot << " [" << (w.label ? w.label : "")
                << "] [" << (w.secondary_text ? w.secondary_text : "") << "] " << int(w.on_activate.type)
                << ":";
            // Handler numbers are replaced by names, so the table does not depend on the order of
            // registration: the host button reads 10:host. Other arguments print in hex, as in
            // 1:80002, and the stream then returns to decimal for the targets.
            if (w.on_activate.type == kPageActionCallHandler)
                out << (w.on_activate.arg == session_start_handler    ? "start"
                        : w.on_activate.arg == session_host_handler   ? "host"
                        : w.on_activate.arg == session_online_handler ? "online"
                        : w.on_activate.arg == session_leave_handler  ? "leave"
                                                                      : "?");
            else
                out << std::hex << w.on_activate.arg << std::dec;
            out << " " << w.nav_up << "/" << w.nav_down << "/" << w.nav_left << "/" << w.nav_right;
            // A default widget supplies the colours to compare with. One difference is enough to
            // print all three.
            const Widget plain;
            if (!(w.bg_color == plain.bg_color && w.text_color == plain.text_color &&
                  w.focus_color == plain.focus_color))
                out << " " << hex_colour_text(w.bg_color) << " " << hex_colour_text(w.text_color) << " "
                    << hex_colour_text(w.focus_color);
            // Either flag alone is enough to print the word.
            if (w.text_right_aligned || w.text_wrapped)
                out << " right-wrapped";
            out << "\n";
        }
        out << "focus " << view.default_focus << "\n";
        return out.str();
    }
    void host_public()
    {
        // The provider and the room's endpoint are set before hosting, because the hosted session
        // shows what the scripted room gives back.
        brindle_set_session_provider(&handle, &rooms);
        session().display_name = "Evening";
        rooms.room.descriptor.realtime_endpoint = "192.168.0.2:35355";
        std::string out;
        ASSERT_TRUE(brindle_host_room(&handle, 35400, out)) << out;
    }
    // The host counts as ready by the endpoint in the descriptor alone. The session's own endpoint
    // is set either way, so the status line shows an address even while the page waits.
    void join_public(bool host_ready)
    {
        join_as_member("m5");
        session().display_name = "Evening";
        session().room_members = {room_member("m5", "Me")};
        RoomMember host = room_member("h0", "Hana");
        host.is_host = true;
        session().room_members.push_back(host);
        session().player_count = 2;
        session().endpoint = "10.0.0.7:35355";
        session().descriptor.realtime_endpoint = host_ready ? "10.0.0.7:35355" : "";
        session().descriptor.session_phase = "in_game";
        // The next heartbeat is put far ahead, so that none falls due during the test and replaces
        // the arranged state.
        session().heartbeat_due = 1e9;
    }

    // The registered handler writes here through a raw pointer, so this must outlive its use by
    // the framework.
    StartHandlerCalls calls;
};

TEST_F(SessionPage, RegisteredAtStart)
{
    ASSERT_EQ(context().pages.registry.count(kSessionPageId), 1u);
    EXPECT_EQ(context().pages.registry.at(kSessionPageId).layout_id, 4u);
    // The four handlers are registered in one run, with start first, so their numbers follow each
    // other.
    EXPECT_EQ(session_host_handler, session_start_handler + 1);
    EXPECT_EQ(session_online_handler, session_start_handler + 2);
    EXPECT_EQ(session_leave_handler, session_start_handler + 3);
    EXPECT_EQ(context().pages.stack.back().desc->id, kSessionPageId);
}

TEST_F(SessionPage, Offline)
{
    // Back and Start share the bottom: right from 206 reaches 205 and left returns, and 204 leads
    // down to Back, not to Start. The middle rows chain straight up and down.
    EXPECT_EQ(
        widget_table(),
        "200 0 401 [Lobby] [Session setup] 0:0 0/0/0/0\n"
        "207 0 432 [Offline lobby] [Set up local players, host a session, or join a game.] 0:0 0/0/0/0 "
        "right-wrapped\n"
        "201 6 420 [Players] [1 local. Select to manage profiles, binds, devices, and connected players.] "
        "1:80002 0/202/0/0\n"
        "202 1 421 [Game Settings] [] 1:8000a 201/203/0/0\n"
        "203 1 422 [Host Game] [] 10:host 202/204/0/0\n"
        "204 1 423 [Join Game] [] 10:online 203/206/0/0\n"
        "205 1 431 [Start Local Game] [] 10:start 204/0/206/0\n"
        "206 1 430 [Back] [] 2:0 204/0/0/205\n"
        "focus 201\n");
}

TEST_F(SessionPage, HostingPublicAndDirect)
{
    host_public();
    session().remote_players = {room_member("m6", "Bea")};
    session().remote_players_reported = true;
    session().players_locked = true;
    // While hosting, 208 takes the place of the host and join rows, so 202 links down to it and
    // both bottom buttons link up to it. The lock adds the last sentence to the Players row.
    EXPECT_EQ(
        widget_table(),
        "200 0 401 [Lobby] [Session setup] 0:0 0/0/0/0\n"
        "207 0 432 [Currently Public Hosting via brindle-roomd] [Evening | AB12 | 192.168.0.2:35355 | "
        "Players 2/4 | "
        "Lobby Joinable | 1 local, 1 remote player] 0:0 0/0/0/0 right-wrapped\n"
        "201 6 420 [Players] [1 local, 1 remote player. Select to manage profiles, binds, devices, and "
        "connected players. Player add/remove is locked while the game is running.] 1:80002 0/202/0/0\n"
        "202 1 421 [Game Settings] [] 1:8000a 201/208/0/0\n"
        "208 1 424 [Stop Hosting] [Close the hosted session before joining elsewhere.] 10:leave 202/206/0/0\n"
        "205 1 431 [Start Game] [] 10:start 208/0/206/0\n"
        "206 1 430 [Back] [] 2:0 208/0/0/205\n"
        "focus 201\n");

    std::string out;
    // Going over to direct hosting drops the room code from the line, and Bea with it: the count
    // falls from 2/4 to 1/4.
    ASSERT_TRUE(brindle_host_direct(&handle, 35500, out)) << out;
    const std::string table = widget_table();
    EXPECT_NE(table.find("[Currently Direct Hosting] [Evening | 192.168.0.2:35355 | Players 1/4 | Lobby "
                         "Joinable | 1 local]"),
              std::string::npos)
        << table;
}

TEST_F(SessionPage, JoinedPublicHostNotReadyAndReady)
{
    join_public(false);
    std::string table = widget_table();
    EXPECT_NE(table.find("200 0 401 [Lobby] [Joined room. Waiting for host.]"), std::string::npos) << table;
    EXPECT_NE(
        table.find("207 0 432 [Joined Public Game] [Evening | AB12 | Host Hana | 10.0.0.7:35355 | Players "
                   "2/8 | In Game | 1 local, 1 remote player]"),
        std::string::npos)
        << table;
    EXPECT_NE(table.find("208 1 424 [Leave Session] [Disconnect from the current session.] 10:leave"),
              std::string::npos)
        << table;
    // The waiting button keeps its kind and place but has no action, printed as 0:0, and gets grey
    // colours: 1e,1e,24 in hex is 30,30,36.
    EXPECT_NE(table.find("205 1 431 [Waiting For Host] [Only the host can start the game.] 0:0 208/0/206/0 "
                         "1e,1e,24 96,96,a5 78,78,87\n"),
              std::string::npos)
        << table;

    // Only the descriptor's endpoint differs from the first half; the phase was in_game there too.
    // That alone turns the waiting button into Play.
    join_public(true);
    table = widget_table();
    EXPECT_NE(table.find("[Joined room. Ready to play.]"), std::string::npos) << table;
    EXPECT_NE(
        table.find(
            "205 1 431 [Play] [Host state is ready.] 10:start 208/0/206/0 1e,3c,2a dc,dc,e6 78,e6,aa\n"),
        std::string::npos)
        << table;
}

TEST_F(SessionPage, JoinedDirect)
{
    join_as_member("direct:me");
    // An empty room code is what makes this a direct game. The line then leaves out the room and
    // the host's name and says which connection candidate was used.
    session().room_code.clear();
    session().endpoint = "10.0.0.9:7000";
    session().connect_candidate = "lan_direct";
    session().display_name = "Evening";
    const std::string table = widget_table();
    EXPECT_NE(table.find("[Joined Direct Game] [Evening | 10.0.0.9:7000 | via lan_direct | Players 1/8 | "
                         "Lobby Joinable | 1 "
                         "local]"),
              std::string::npos)
        << table;
}

TEST_F(SessionPage, StatusLines)
{
    struct Case {
        const char* name;
        void (*arrange)(SessionState&);
        const char* line;
    };
    // Without a marked and named host the line says "Host Host". A room counts by player_count, so
    // one listed member and a count of 1 give 1/8. A direct game counts members plus ourselves, 2
    // + 1 = 3, and stays joinable at 3/1. A cap of 0 means no limit but is shown as 1, hence 5/1.
    const Case cases[] = {
        {"no host marked",
         [](SessionState& s) {
             s.room_members = {room_member("h0", "Hana")};
             s.player_count = 1;
         },
         "AB12 | Host Host | Players 1/8 | Lobby Joinable | 1 local, 1 remote player"},
        {"host without a name",
         [](SessionState& s) {
             RoomMember host = room_member("h0", "");
             host.is_host = true;
             s.room_members = {host};
             s.player_count = 1;
         },
         "AB12 | Host Host | Players 1/8 | Lobby Joinable | 1 local, 1 remote player"},
        {"full",
         [](SessionState& s) {
             s.max_players = 2;
             s.player_count = 2;
         },
         "AB12 | Host Host | Players 2/2 | Full | 1 local"},
        {"no cap",
         [](SessionState& s) {
             s.max_players = 0;
             s.player_count = 5;
         },
         "AB12 | Host Host | Players 5/1 | Lobby Joinable | 1 local"},
        {"direct, never full",
         [](SessionState& s) {
             s.room_code.clear();
             s.max_players = 1;
             s.room_members = {room_member("a", ""), room_member("b", "")};
         },
         "Players 3/1 | Lobby Joinable | 1 local, 2 remote players"},
        {"a name from the room",
         [](SessionState& s) {
             s.display_name = "Ev\ning";
             s.player_count = 1;
         },
         "Ev?ing | AB12 | Host Host | Players 1/8 | Lobby Joinable | 1 local"},
    };
    // Joining again restores the room code that the direct case clears, and the resets below undo
    // the other changes. The case's own arrangement has to come last, or they would wipe it out.
    for (const Case& c : cases) {
        join_as_member("m5");
        context().refresh_players();
        session().display_name.clear();
        session().room_members.clear();
        session().max_players = 8;
        session().player_count = 0;
        c.arrange(session());
        EXPECT_EQ(session_status_line(context()), c.line) << c.name;
    }
}

TEST_F(SessionPage, StartingOfflineReadyAndNot)
{
    PageContext pc = page_context();
    // The argument 7 is not passed on: the start handler gets 0.
    session_start_action(&pc, 7);
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.value, 0);
    EXPECT_EQ(session().status_text, "Starting local game");

    SessionCallbacks callbacks;
    // Returning false stops the start, and the text filled in here becomes both the status and the
    // notice.
    callbacks.check_players = [](void*, SessionState&, std::string& text) {
        text = "Player 2 needs a pad";
        return false;
    };
    brindle_set_session_callbacks(&handle, callbacks);
    session_start_action(&pc, 0);
    // The count is still 1 from the first start, so the refused one never reached the handler.
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(session().status_text, "Player 2 needs a pad");
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Player 2 needs a pad", 3}));
}

// The host's start publishes the phase at once with a heartbeat, then starts.
TEST_F(SessionPage, StartingAHostedPublicRoom)
{
    host_public();
    // Hosting has already made calls, so the record is emptied for calls[0] to be the first one
    // made by the start.
    rooms.calls.clear();
    PageContext pc = page_context();
    session_start_action(&pc, 0);
    EXPECT_EQ(session().descriptor.session_phase, "lobby"); // taken back from the scripted room
    ASSERT_FALSE(rooms.calls.empty());
    // Searching backwards from position 0 can match only at the beginning, so this tests for a
    // prefix and leaves the rest of the call open.
    EXPECT_EQ(rooms.calls[0].rfind("heartbeat AB12 m0", 0), 0u);
    ASSERT_TRUE(rooms.heartbeat_room.has_value());
    // The session's own phase is overwritten by the server's answer, so the proof that in_game
    // went out is in the room sent with the heartbeat.
    EXPECT_EQ(rooms.heartbeat_room->descriptor.session_phase, "in_game");
    EXPECT_EQ(session().status_text, "Host started game");
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Host started game", 1}));
    EXPECT_EQ(calls.count, 1);
}

// A joined player gets in on candidates alone, though "Play" needs the endpoint.
TEST_F(SessionPage, StartingAsAJoinedPlayer)
{
    join_public(false);
    // The phase is checked as well as the connection: while it is lobby, the player gets the
    // waiting text and the handler stays uncalled.
    session().descriptor.session_phase = "lobby";
    PageContext pc = page_context();
    session_start_action(&pc, 0);
    EXPECT_EQ(calls.count, 0);
    EXPECT_EQ(session().status_text, "Waiting For Host To Start");
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Waiting For Host To Start", 0}));

    session().descriptor.session_phase = "in_game";
    // The endpoint is still empty. One candidate, even a default one, is enough to get in once the
    // phase is in_game.
    session().descriptor.connection_candidates = {ConnectionCandidate{}};
    session_start_action(&pc, 0);
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(session().status_text, "Entering hosted game");
}

TEST_F(SessionPage, HostLeaveAndOnlineHandlers)
{
    PageContext pc = page_context();
    join_as_member("m5");
    // A joined member is refused with a notice, and the stack stays at one page, so no hosting
    // page was opened.
    session_host_action(&pc, 0);
    EXPECT_EQ(notices().back(),
              (std::pair<std::string, std::int32_t>{"Only the host can host another game", 2}));
    EXPECT_EQ(context().pages.stack.size(), 1u);

    brindle_set_session_provider(&handle, &rooms);
    rooms.leave_ok = false;
    rooms.reason = "busy";
    // The provider's reason is added to a fixed opening and shown as both notice and status. The
    // refusal keeps the session, which is why the same call can succeed once leaving is allowed.
    session_leave_action(&pc, 0);
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Cannot leave room: busy", 0}));
    EXPECT_EQ(session().status_text, "Cannot leave room: busy");
    rooms.leave_ok = true;
    session_leave_action(&pc, 0);
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Left online room", 0}));

    // Both numbers differ from 0, so the final check shows that neither the context's argument nor
    // the action's is handed to the online page.
    pc.arg = 5;
    open_online_page(&pc, 9);
    ASSERT_EQ(context().pages.stack.size(), 2u);
    EXPECT_EQ(context().pages.stack.back().desc->id, 0x8000cu);
    EXPECT_EQ(context().pages.stack.back().arg, 0);
}

TEST_F(SessionPage, BackAloneOnTheStack)
{
    PageContext pc = page_context();
    const PageView view = build();
    // Back is the last widget of the view, which the id check confirms before its action is run.
    const Widget& back = view.widgets[view.widget_count - 1];
    ASSERT_EQ(back.id, 206u);
    bool changed = false;
    // Popping the single page is refused: the action returns false and the page stays, so the
    // stack does not become empty.
    EXPECT_FALSE(run_page_action(context().page_ui, back.on_activate, pc, changed));
    EXPECT_EQ(context().pages.stack.size(), 1u);
}

} // namespace
