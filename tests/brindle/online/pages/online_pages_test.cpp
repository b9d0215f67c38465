/*
 * Tests what the online pages share: registration, page state, the port rule and the handlers. The
 * handler tests open a page, set up its state, the session, the provider or the fake transport,
 * and run a handler directly with call. They read the outcome from the session, from the page left
 * on top and from the notices, pairs of text and kind, where 0 is expected for plain news, 1 for a
 * finished join and 3 for a failure. The port rule is also compared with a Python model.
 */
#include "brindle/online/pages/online_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brindle/core/page_stack.h"
#include "brindle/online/pages/online_pages_fixture.h"
#include "brindle/online/pages/players_page.h"
#include "brindle/online/pages/session_page.h"

namespace {

using brindle_test::model_text;
using brindle_test::room_member;
using brindle_test::widget_table;

using OnlinePages = brindle_test::OnlinePagesTest;

TEST_F(OnlinePages, TheRegistrationAddsNineHandlersInOrderAndTheFourPages)
{
    // Handler 5 (join by code) sits between join direct and join listed, its id kept nowhere.
    const std::vector<std::uint32_t> ids = {
        online_host_direct_handler,      online_host_public_handler,       online_leave_handler,
        online_join_direct_handler,      online_join_listed_handler,       online_refresh_rooms_handler,
        online_change_room_page_handler, online_adjust_max_players_handler};
    // The gap at 4 is the join by code handler: with the first id at n, join listed is n + 5.
    const std::vector<std::uint32_t> offsets = {0, 1, 2, 3, 5, 6, 7, 8};
    ASSERT_NE(ids[0], 0u);
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(ids[i], ids[0] + offsets[i]) << i;
    // Ids count from 1 and the table from 0, so the handler with id n + 4 sits at index n + 3.
    EXPECT_EQ(context().handlers[ids[0] + 3].page_fn, join_room_by_code_from_page);
    // The players' five come right after the session page's four.
    EXPECT_EQ(players_change_page_handler, session_leave_handler + 1);
    EXPECT_EQ(players_kick_remote_handler, players_change_page_handler + 4);
    // The four pages share one state type. It holds strings, so raw memory is not enough and init
    // and destroy must go together.
    for (const std::uint32_t page : {0x80009u, 0x8000cu, 0x8000du, 0x80008u}) {
        const PageDesc* desc = find_page_desc(context().pages, page);
        ASSERT_NE(desc, nullptr) << page;
        EXPECT_EQ(desc->layout_id, 4u);
        EXPECT_EQ(desc->state_size, sizeof(OnlinePageState));
        EXPECT_EQ(desc->init, init_online_page_state);
        EXPECT_EQ(desc->destroy, destroy_online_page_state);
    }
}

TEST_F(OnlinePages, AFreshStateHoldsTheDefaults)
{
    open(kOnlineMenuPageId);
    const auto& s = top_state<OnlinePageState>();
    EXPECT_EQ(s.host_text, "127.0.0.1");
    EXPECT_EQ(s.port_text, "35355");
    EXPECT_EQ(s.room_code_text, "");
    EXPECT_EQ(s.search_text, "");
    EXPECT_EQ(s.page, 0);
    EXPECT_EQ(s.page_count, 1);
    // Opening the menu ran a frame, yet it did not sync the state with the session.
    EXPECT_FALSE(s.synced_from_session);
}

TEST_F(OnlinePages, TheOnlineMenuGoesToJoinByIpOrBrowse)
{
    open(kOnlineMenuPageId);
    EXPECT_EQ(
        widget_table(build()),
        "2700 k0 r0 @401 [Join Game] [-] - 0/0/0/0\n"
        "2701 k0 r0 @402 [Choose how to connect to a hosted game] [-] - 0/0/0/0\n"
        "2726 k1 r0 @420 [Join By IP] [Connect directly to a host address and port.] push:8000d 0/2727/0/0\n"
        "2727 k1 r0 @421 [Browse Servers] [Find public rooms listed by the configured room server.] "
        "push:80008 2726/2730/0/0\n"
        "2730 k1 r0 @430 [Back] [-] pop 2727/0/0/0\n"
        "focus 2726\n");
    EXPECT_EQ(focus(), 2726u);
    press("up");
    EXPECT_EQ(focus(), 2726u);
    press("down");
    EXPECT_EQ(focus(), 2727u);
    press("down");
    EXPECT_EQ(focus(), 2730u);
    press("up");
    press("up");
    press("confirm");
    EXPECT_EQ(top(), kJoinByIpPageId);
    // The menu comes back with its focus on 2726, so a single down reaches Browse Servers.
    press("back");
    press("down");
    press("confirm");
    EXPECT_EQ(top(), kBrowseServersPageId);
}

TEST_F(OnlinePages, ThePortRuleIsStrtolsBaseTenWithNothingAfterIt)
{
    // Leading blanks, a plus sign and leading zeros pass, so 00080 is 80 and not octal; anything
    // after the digits fails. 65535 and 65536 lie on either side of the limit. 4294967376 is 2^32
    // + 80 and would pass as 80 if cut to 32 bits.
    const std::vector<std::string> texts = {
        "80",         " 80",         "+80",   "80 ",    "0x50",  "",        "0",          "-1",
        "65536",      "99999999999", "65535", "1",      "\t443", "-0",      "+",          "- 1",
        "00080",      "35355x",      "abc",   "80x",    "1e3",   "65535.0", "2147483648", "-2147483649",
        "4294967376", "\n\v\f\r 7",  "0080",  "+65535", "8 0",   "\xd9\xa1"};
    std::vector<std::string> requests;
    for (const std::string& t : texts)
        requests.push_back("port " + model_text(t));
    const std::vector<std::string> model = brindle_test::run_online_pages_model(requests);
    // Must stop here on a mismatch: the loop reads model[i], and a model that could not run gives
    // an empty list.
    ASSERT_EQ(model.size(), texts.size()) << "the model did not run";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<std::uint16_t> port = parse_port_text(texts[i]);
        EXPECT_EQ(port ? std::to_string(*port) : std::string("-"), model[i]) << "[" << texts[i] << "]";
        OnlinePageState state;
        state.port_text = texts[i];
        EXPECT_EQ(check_port_text(state), port ? "" : "Enter a port from 1 to 65535.") << texts[i];
    }
    // The rule's edge cases, stated outright as well.
    EXPECT_EQ(parse_port_text(" 80"), std::optional<std::uint16_t>(80));
    EXPECT_EQ(parse_port_text("65535"), std::optional<std::uint16_t>(65535));
    EXPECT_EQ(parse_port_text("80 "), std::nullopt);
    EXPECT_EQ(parse_port_text("0x50"), std::nullopt);
    EXPECT_EQ(parse_port_text("99999999999"), std::nullopt);
}

TEST_F(OnlinePages, TheSyncFillsTheAddressOnce)
{
    OnlinePageState state;
    SessionState s;
    // An empty host and port 0 count as unset and leave the defaults, while the room code is still
    // taken.
    s.direct_host = "";
    s.direct_port = 0;
    s.room_code = "K7Q2";
    sync_online_page_from_session(state, s);
    EXPECT_EQ(state.host_text, "127.0.0.1");
    EXPECT_EQ(state.port_text, "35355");
    EXPECT_EQ(state.room_code_text, "K7Q2");
    s.direct_host = "10.1.2.3";
    s.direct_port = 4000;
    sync_online_page_from_session(state, s);
    EXPECT_EQ(state.host_text, "127.0.0.1") << "a second sync keeps the user's fields";
    // Only a state that has not been synced yet takes the new address.
    OnlinePageState fresh;
    sync_online_page_from_session(fresh, s);
    EXPECT_EQ(fresh.host_text, "10.1.2.3");
    EXPECT_EQ(fresh.port_text, "4000");
}

TEST_F(OnlinePages, MaxPlayersStaysWithinOneAndThirtyTwo)
{
    open(kHostSessionPageId);
    struct Case {
        std::int32_t stored;
        std::int32_t step;
        std::int32_t want;
    };
    // The step is added first and the sum then held to 1..32: 40 - 1 is 39, which gives 32, and 0
    // + 1 gives 1, not 2.
    const Case cases[] = {{1, -1, 1}, {32, +1, 32}, {8, +1, 9}, {8, -1, 7},
                          {0, +1, 1}, {40, -1, 32}, {-5, -1, 1}};
    for (const Case& c : cases) {
        session().max_players = c.stored;
        call(online_adjust_max_players_handler, c.step);
        EXPECT_EQ(session().max_players, c.want) << c.stored << " " << c.step;
    }
}

TEST_F(OnlinePages, LeavingIsPlainNewsWhateverItsResult)
{
    open(kHostSessionPageId);
    call(online_leave_handler, 0);
    ASSERT_FALSE(notices().empty());
    // A leave is expected as kind 0, with the same text that it left in status_text.
    EXPECT_EQ(notices().back().second, 0);
    EXPECT_EQ(notices().back().first, session().status_text);
}

TEST_F(OnlinePages, JoiningDirectChecksTheHostBeforeThePort)
{
    open(kJoinByIpPageId);
    auto& s = top_state<OnlinePageState>();
    struct Case {
        const char* host;
        const char* port;
        const char* message;
    };
    // The first case has both fields bad and still expects the host's message, which fixes the
    // order of the checks.
    const Case cases[] = {
        {"", "x", "Enter an IP address or host name."},
        {"", "35355", "Enter an IP address or host name."},
        {"10.0.0.5", "0", "Enter a port from 1 to 65535."},
        {"10.0.0.5", "80 ", "Enter a port from 1 to 65535."},
    };
    for (const Case& c : cases) {
        // s is the live page state, so this acts like typing. It stays good through the loop
        // because a refused address does not close the page.
        s.host_text = c.host;
        s.port_text = c.port;
        call(online_join_direct_handler, 0);
        EXPECT_EQ(session().status_text, c.message);
        EXPECT_EQ(session().last_error, c.message);
        EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{c.message, 3}));
        EXPECT_TRUE(transport.joins.empty());
        EXPECT_EQ(top(), kJoinByIpPageId);
    }
}

TEST_F(OnlinePages, ADirectJoinClosesThePageOnlyOnceItIsDone)
{
    open(kJoinByIpPageId);
    auto& s = top_state<OnlinePageState>();
    s.host_text = "10.0.0.5";
    // The port rule drops the blank and the plus sign, so the transport is asked for 4000.
    s.port_text = " +4000";
    transport.join_pending = true;
    call(online_join_direct_handler, 0);
    ASSERT_EQ(transport.joins, std::vector<std::string>{"10.0.0.5 4000"});
    EXPECT_TRUE(session().transport_joining);
    EXPECT_EQ(notices().back().second, 0);
    EXPECT_EQ(top(), kJoinByIpPageId) << "pending: the page stays";

    // The second open makes a new page state, so s must not be used from here on.
    open(kJoinByIpPageId);
    transport.join_pending = false;
    call(online_join_direct_handler, 0);
    EXPECT_FALSE(session().transport_joining);
    EXPECT_EQ(notices().back().second, 1);
    EXPECT_EQ(top(), kSessionPageId);

    session() = SessionState{};
    // The new SessionState dropped the due time from SetUp; without this, the frame in open could
    // ask for a room list.
    session().room_list_due = 1e9;
    open(kJoinByIpPageId);
    // A join the transport refuses gives kind 3 and leaves the page open for another try.
    transport.join_ok = false;
    transport.join_message = "refused";
    call(online_join_direct_handler, 0);
    EXPECT_EQ(notices().back().second, 3);
    EXPECT_EQ(top(), kJoinByIpPageId);
}

TEST_F(OnlinePages, AListedJoinTakesTheRoomsIndexAndIgnoresOthers)
{
    brindle_set_session_provider(&handle, &rooms);
    session().rooms = {hosted_room("AA11"), hosted_room("AB12")};
    rooms.room = session().rooms[1];
    rooms.attempt.room = rooms.room;
    open(kBrowseServersPageId);
    const std::size_t before = notices().size();
    // With two rooms, 2 is the first index past the end, and -1 tries the lower side.
    call(online_join_listed_handler, 2);
    call(online_join_listed_handler, -1);
    EXPECT_EQ(notices().size(), before) << "an index out of range does nothing";
    call(online_join_listed_handler, 1);
    ASSERT_GT(notices().size(), before);
    EXPECT_NE(notices().back().second, 3) << notices().back().first;
    const auto& calls = rooms.calls;
    // The recorded calls show which room was asked for: AB12 at index 1, not AA11 at index 0.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "join_attempt AB12"), calls.end());
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "join_attempt AA11"), calls.end());
}

TEST_F(OnlinePages, ARefreshFromThePageNotifiesItsOutcome)
{
    brindle_set_session_provider(&handle, &rooms);
    open(kBrowseServersPageId);
    rooms.list = {hosted_room("AA11")};
    call(online_refresh_rooms_handler, 0);
    EXPECT_EQ(session().rooms.size(), 1u);
    EXPECT_EQ(notices().back().second, 0);
    // From here the provider fails, and its reason becomes the end of the notice's text.
    rooms.list_ok = false;
    rooms.reason = "down";
    call(online_refresh_rooms_handler, 0);
    EXPECT_EQ(notices().back(), (std::pair<std::string, std::int32_t>{"Cannot refresh rooms: down", 3}));
}

} // namespace
