/*
 * Builds the room browser page from hand-made room lists and compares the resulting widgets, links
 * and actions with written text. The show helper puts rooms into the session, opens the page, sets
 * the search and runs a frame, and the checks then read the built widgets. Two rooms are shown at
 * a time, in slots 2725 and 2726, so the tests follow how those slots change with paging,
 * filtering, room state and a join in progress. The filter is also compared with an external model
 * on random lists.
 */
#include "brindle/online/pages/browse_servers_page.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brindle/online/pages/online_pages.h"
#include "brindle/online/pages/online_pages_fixture.h"

namespace {

using brindle_test::model_text;
using brindle_test::widget_table;

// The descriptor keeps its defaults, so the room shows as "Lobby" and its help text ends at the
// server name unless a test adds a phase, an endpoint or candidates.
RoomInfo browse_room(const std::string& code, const std::string& name, const std::string& host,
                     std::int32_t players, std::int32_t cap)
{
    RoomInfo room;
    room.room_code = code;
    room.session_name = name;
    room.host_name = host;
    room.current_players = players;
    room.max_players = cap;
    return room;
}

class BrowseServersPage : public brindle_test::OnlinePagesTest {
protected:
    // The search text belongs to the state of the top page, so it can be set only after open. The
    // frame then lets the page take in both the rooms and the search before anything is checked.
    void show(std::vector<RoomInfo> list, const std::string& search = "")
    {
        session().rooms = std::move(list);
        open(kBrowseServersPageId);
        top_state<OnlinePageState>().search_text = search;
        frame();
    }
    OnlinePageState& state() { return top_state<OnlinePageState>(); }
};

// The widgets before and after the two row slots, with their links for no room row.
constexpr const char* kHeadNoRows =
    "2700 k0 r0 @401 [Browse Servers] [-] - 0/0/0/0\n"
    "2701 k0 r0 @402 [Public room browser] [-] - 0/0/0/0\n"
    "2702 k0 r0 @406 [Page 1 / 1] [-] - 0/0/0/0\n"
    "2824 k5 r0 @403 [Search Servers] [Filters visible rooms by name.] - 0/2724/0/0 "
    "edit {} 48 Room name\n"
    "2728 k1 r1 @404 [<] [-] - 0/2824/0/0\n"
    "2729 k1 r2 @405 [>] [-] - 0/2824/0/0\n";
// The four numbers joined by slashes are the up, down, left and right links, and 0 means no link.
// With no room row, Refresh links up to Back (2730); once rows exist, its up link is the last
// filled row.
constexpr const char* kTailNoRows = "2724 k1 r0 @424 [Refresh] [-] refresh(0) 2730/2730/2730/0\n"
                                    "2730 k1 r0 @430 [Back] [-] pop 2724/0/0/2724\n"
                                    "focus 2824\n";

TEST_F(BrowseServersPage, NoRoomsAndNoMatch)
{
    // An empty list and a search without a match both use slot 2725 for a message with no action,
    // and leave 2726 blank. The search field's down link skips both slots and goes to Refresh.
    show({});
    EXPECT_EQ(widget_table(build()),
              std::string(kHeadNoRows) +
                  "2725 k6 r0 @420 [No Public Games] [Refresh to check the room server again.] "
                  "- 0/0/0/0\n"
                  "2726 k0 r0 @421 [] [-] - 0/0/0/0\n" +
                  kTailNoRows);
    show({browse_room("K7Q2", "Arena", "Ann", 2, 8)}, "zzz");
    std::string head = kHeadNoRows;
    // The seven characters are "edit {}". The search text is the one difference in the head
    // between the two cases.
    head.replace(head.find("edit {}"), 7, "edit {zzz}");
    EXPECT_EQ(widget_table(build()),
              head +
                  "2725 k6 r0 @420 [No Matching Games] [Clear or change the search text.] - "
                  "0/0/0/0\n"
                  "2726 k0 r0 @421 [] [-] - 0/0/0/0\n" +
                  kTailNoRows);
}

TEST_F(BrowseServersPage, RoomsTwoToAPage)
{
    // The three rooms cover both endings of the help text: a candidate count when there are
    // candidates, otherwise the realtime endpoint. The nameless room takes its code as title and
    // "Unknown" as host.
    RoomInfo arena = browse_room("K7Q2", "Arena", "Ann", 2, 8);
    arena.descriptor.connection_candidates.resize(2);
    RoomInfo nameless = browse_room("ZZ99", "", "", 1, 4);
    nameless.descriptor.realtime_endpoint = "10.0.0.9:35355";
    RoomInfo third = browse_room("C3C3", "Third", "Cat", 0, 2);
    third.descriptor.connection_candidates.resize(1);
    show({arena, nameless, third});
    EXPECT_EQ(
        widget_table(build()),
        "2700 k0 r0 @401 [Browse Servers] [-] - 0/0/0/0\n"
        "2701 k0 r0 @402 [Public room browser] [-] - 0/0/0/0\n"
        "2702 k0 r0 @406 [Page 1 / 2] [-] - 0/0/0/0\n"
        "2824 k5 r0 @403 [Search Servers] [Filters visible rooms by name.] - 0/2725/0/0 edit {} 48 Room "
        "name\n"
        "2728 k1 r1 @404 [<] [-] - 0/2824/0/0\n"
        "2729 k1 r2 @405 [>] [-] room_page(1) 0/2824/0/0\n"
        "2725 k6 r0 @420 [Arena] [Host: Ann | Code K7Q2 | Players 2/8 | Lobby | Joinable | brindle-roomd | 2 "
        "candidates] <JOIN> join_listed(0) 2824/2726/0/0 d 130,230,150,255\n"
        "2726 k6 r0 @421 [ZZ99] [Host: Unknown | Code ZZ99 | Players 1/4 | Lobby | Joinable | brindle-roomd "
        "| "
        "10.0.0.9:35355] <JOIN> join_listed(1) 2725/2724/0/0 d 130,230,150,255\n"
        "2724 k1 r0 @424 [Refresh] [-] refresh(0) 2726/2730/2730/0\n"
        "2730 k1 r0 @430 [Back] [-] pop 2724/0/0/2724\n"
        "focus 2824\n");
    // Moves the focus off the search field, so that the table after the page turn can show it back
    // on 2824.
    press("down");
    EXPECT_EQ(focus(), 2725u);
    // The next-tab input turns the page: the third room alone, a blank beside it.
    PageInputs next_tab;
    next_tab.next_tab = 1;
    brindle_set_page_cursor(&handle, &next_tab);
    brindle_update_pages(&handle, 1.0f / 60.0f, 1000, 1000);
    frame();
    EXPECT_EQ(state().page, 1);
    // The join argument is the room's index in the whole list, not its slot: the third room sits
    // in the first slot but carries join_listed(2). Refresh now links up to 2725, as 2726 is
    // blank.
    EXPECT_EQ(
        widget_table(build()),
        "2700 k0 r0 @401 [Browse Servers] [-] - 0/0/0/0\n"
        "2701 k0 r0 @402 [Public room browser] [-] - 0/0/0/0\n"
        "2702 k0 r0 @406 [Page 2 / 2] [-] - 0/0/0/0\n"
        "2824 k5 r0 @403 [Search Servers] [Filters visible rooms by name.] - 0/2725/0/0 edit {} 48 Room "
        "name\n"
        "2728 k1 r1 @404 [<] [-] room_page(-1) 0/2824/0/0\n"
        "2729 k1 r2 @405 [>] [-] - 0/2824/0/0\n"
        "2725 k6 r0 @420 [Third] [Host: Cat | Code C3C3 | Players 0/2 | Lobby | Joinable | brindle-roomd | 1 "
        "candidates] <JOIN> join_listed(2) 2824/2724/0/0 d 130,230,150,255\n"
        "2726 k0 r0 @421 [] [-] - 0/0/0/0\n"
        "2724 k1 r0 @424 [Refresh] [-] refresh(0) 2725/2730/2730/0\n"
        "2730 k1 r0 @430 [Back] [-] pop 2724/0/0/2724\n"
        "focus 2824\n");
    // Page 1 is the last page, counting from 0, so a further step leaves it there. Of the two
    // steps back, the first reaches page 0 and the second is held at it.
    call(online_change_room_page_handler, +1);
    EXPECT_EQ(state().page, 1);
    EXPECT_EQ(state().page_label, "Page 2 / 2");
    call(online_change_room_page_handler, -1);
    call(online_change_room_page_handler, -1);
    EXPECT_EQ(state().page, 0);
    EXPECT_EQ(state().page_label, "Page 1 / 2");

    struct Count {
        std::size_t rooms;
        const char* label;
    };
    // The page count rounds up: 4 rooms fill 2 pages, 5 need 3, and 2 fit on one. Identical rooms
    // will do, since only their number matters.
    for (const Count c : {Count{4, "Page 1 / 2"}, Count{5, "Page 1 / 3"}, Count{2, "Page 1 / 1"}}) {
        std::vector<RoomInfo> list(c.rooms, third);
        show(list);
        EXPECT_EQ(state().page_label, c.label) << c.rooms;
    }
}

TEST_F(BrowseServersPage, OwnFullInGameAndUncappedRooms)
{
    // Own room, full room and running game are each told apart by detail text, colour and action.
    // A row counts as the user's own here with hosting set and a room_code equal to the row's.
    RoomInfo own = browse_room("OWN1", "Mine", "Me", 1, 4);
    RoomInfo full = browse_room("FUL1", "Full", "F", 8, 8);
    RoomInfo playing_full = browse_room("PLY1", "Playing", "P", 8, 8);
    playing_full.descriptor.session_phase = "in_game";
    RoomInfo playing_open = browse_room("PLY2", "Open play", "Q", 1, 8);
    playing_open.descriptor.session_phase = "in_game";
    RoomInfo uncapped = browse_room("UNC1", "Uncapped", "U", 50, 0);
    session().in_session = true;
    session().hosting = true;
    session().room_code = "OWN1";
    show({own, full});
    EXPECT_EQ(label(2725), "Mine");
    EXPECT_EQ(detail_of(2725), "YOUR ROOM");
    EXPECT_EQ(help_of(2725),
              "Host: Me | Code OWN1 | Players 1/4 | Hosting Here | Unavailable | brindle-roomd");
    EXPECT_TRUE(widget(2725).on_activate.empty());
    EXPECT_EQ(widget(2725).bg_color, (PageColour{48, 20, 24, 255}));
    EXPECT_EQ(widget(2725).value_text_color, (PageColour{245, 80, 80, 255}));
    EXPECT_EQ(detail_of(2726), "FULL");
    EXPECT_EQ(help_of(2726), "Host: F | Code FUL1 | Players 8/8 | Full | Unavailable | brindle-roomd");
    EXPECT_TRUE(widget(2726).on_activate.empty());
    EXPECT_EQ(widget(2726).value_text_color, (PageColour{220, 115, 115, 255}));
    EXPECT_EQ(widget(2726).text_color, (PageColour{150, 145, 155, 255}));
    press("down");
    press("down");
    EXPECT_EQ(focus(), 2726u) << "a row without action still takes the focus";

    // Assigning a fresh SessionState clears the hosting state but also the due time, so that is
    // set again. A due time of 1e9 keeps a list refresh far off, while the polling test further
    // down uses 0.0 to bring one on.
    session() = SessionState{};
    session().room_list_due = 1e9;
    show({playing_full, playing_open});
    EXPECT_EQ(detail_of(2725), "IN GAME");
    EXPECT_TRUE(widget(2725).on_activate.empty());
    EXPECT_EQ(widget(2725).value_text_color, (PageColour{230, 150, 95, 255}));
    // A running game with space left still says "IN GAME" but can be joined. The action and the
    // green text, against orange for the full one, tell the two apart.
    EXPECT_EQ(detail_of(2726), "IN GAME");
    EXPECT_EQ(help_of(2726), "Host: Q | Code PLY2 | Players 1/8 | In Game | Joinable | brindle-roomd");
    EXPECT_EQ(widget(2726).on_activate.type, kPageActionCallHandler);
    EXPECT_EQ(widget(2726).value_text_color, (PageColour{130, 230, 150, 255}));

    // A cap of 0 means no limit, so 50 players do not make this room full.
    show({uncapped});
    EXPECT_EQ(detail_of(2725), "JOIN");
    EXPECT_EQ(widget(2725).on_activate.value, 0);
}

TEST_F(BrowseServersPage, WhileJoiningEveryRowSaysSoAndActsNot)
{
    RoomInfo own = browse_room("OWN1", "Mine", "Me", 1, 4);
    RoomInfo other = browse_room("AB12", "Other", "O", 1, 4);
    session().in_session = true;
    session().hosting = true;
    session().room_code = "OWN1";
    // An attempt in progress overrides the row states: even the user's own room reads "JOINING"
    // and has no action. Its background still marks it as the own room.
    session().transport_joining = true;
    session().connecting_endpoint = "10.0.0.7:35355";
    session().connect_phase = 4;
    show({own, other});
    EXPECT_EQ(label(2701), "Joining 10.0.0.7:35355 | trying_lan_direct");
    for (const std::uint32_t id : {2725u, 2726u}) {
        EXPECT_EQ(detail_of(id), "JOINING");
        EXPECT_TRUE(widget(id).on_activate.empty());
    }
    EXPECT_EQ(widget(2725).bg_color, (PageColour{48, 20, 24, 255}));
    EXPECT_EQ(widget(2726).bg_color, (PageColour{32, 30, 34, 255}));
    // Status text takes the place of the endpoint in the heading, while the phase name stays after
    // the bar.
    session().status_text = "Joining room AB12";
    frame();
    EXPECT_EQ(label(2701), "Joining room AB12 | trying_lan_direct");
    // status_text is still set at this point, so the check shows that last_error wins over it once
    // joining has ended.
    session().transport_joining = false;
    session().last_error = "Cannot join room: refused";
    session().connect_phase = 10;
    frame();
    EXPECT_EQ(label(2701), "Cannot join room: refused | failed");
    // With both texts empty the phase name stands alone, without a bar, and the endpoint that is
    // still stored is not shown.
    session().last_error.clear();
    session().status_text.clear();
    frame();
    EXPECT_EQ(label(2701), "failed");
}

TEST_F(BrowseServersPage, TheFilterJoinsNameHostAndCodeInThatOrder)
{
    const std::vector<RoomInfo> list = {browse_room("K7Q2", "Arena", "Ann", 2, 8),
                                        browse_room("X1", "Other", "Bob", 1, 4)};
    // The search runs over one text such as "Arena Ann K7Q2", ignoring case. "arena ann" therefore
    // matches across two fields, while "ann arena" does not.
    EXPECT_EQ(filter_rooms(list, "k7"), std::vector<std::int32_t>{0});
    EXPECT_EQ(filter_rooms(list, "ann arena"), std::vector<std::int32_t>{});
    EXPECT_EQ(filter_rooms(list, "arena ann"), std::vector<std::int32_t>{0});
    EXPECT_EQ(filter_rooms(list, ""), (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(filter_rooms(list, " "), (std::vector<std::int32_t>{0, 1}));

    std::mt19937 random(109);
    // The accented letter appears in both cases to test how case is treated beyond ASCII, and the
    // empty piece makes blank fields more frequent.
    const std::vector<std::string> pieces = {"a", "A", "k7", "Z", " ", "\xc3\xa9", "\xc3\x89", "\xe2\x82\xac",
                                             "q", "",  "-"};
    // most is exclusive: pick(3) joins 0, 1 or 2 pieces.
    const auto pick = [&](int most) {
        std::string s;
        for (int n = static_cast<int>(random() % most); n > 0; --n)
            s += pieces[random() % pieces.size()];
        return s;
    };
    std::vector<std::string> requests;
    std::vector<std::vector<RoomInfo>> lists;
    std::vector<std::string> searches;
    for (int round = 0; round < 300; ++round) {
        std::vector<RoomInfo> rooms_list;
        for (int n = static_cast<int>(random() % 7); n > 0; --n)
            rooms_list.push_back(browse_room(pick(3), pick(4), pick(3), 0, 1));
        const std::string search = pick(3);
        // The room count tells the model how many name, host and code triples follow. Their order
        // is the one in which the filter joins them.
        std::string request = "filter " + model_text(search) + " " + std::to_string(rooms_list.size());
        for (const RoomInfo& r : rooms_list)
            request += " " + model_text(r.session_name) + " " + model_text(r.host_name) + " " +
                       model_text(r.room_code);
        requests.push_back(request);
        lists.push_back(rooms_list);
        searches.push_back(search);
    }
    // All 300 requests go through one run of the model, and model[r] answers requests[r], so the
    // sizes have to agree before the loop.
    const std::vector<std::string> model = brindle_test::run_online_pages_model(requests);
    ASSERT_EQ(model.size(), requests.size()) << "the model did not run";
    for (std::size_t r = 0; r < lists.size(); ++r) {
        // The expected line holds the matching indices separated by blanks, and is empty when
        // nothing matches.
        std::string got;
        for (const std::int32_t i : filter_rooms(lists[r], searches[r]))
            got += (got.empty() ? "" : " ") + std::to_string(i);
        EXPECT_EQ(got, model[r]) << requests[r];
    }
}

TEST_F(BrowseServersPage, APollReplacingTheListBetweenBuildsLeavesNoStaleText)
{
    // Run under the address sanitizer: the rows must point only at this build's texts.
    brindle_set_session_provider(&handle, &rooms);
    // Names of 40 characters exceed the usual short-string buffers, so they live on the heap, and
    // a pointer kept from the last build would reach freed memory that the sanitizer reports.
    rooms.list = {browse_room("AA11", std::string(40, 'a'), "Ann", 1, 4),
                  browse_room("BB22", std::string(40, 'b'), "Bob", 1, 4)};
    session().room_list_due = 0.0;
    open(kBrowseServersPageId);
    EXPECT_EQ(label(2725), std::string(40, 'a'));
    rooms.list = {browse_room("CC33", std::string(50, 'c'), "Cy", 1, 4)};
    session().room_list_due = 0.0;
    frame();
    EXPECT_EQ(label(2725), std::string(50, 'c'));
    // The second slot held Bob's room one frame earlier and has to fall back to a blank label.
    EXPECT_EQ(widget(2726).kind, kWidgetLabel);
    rooms.list.clear();
    session().room_list_due = 0.0;
    frame();
    EXPECT_EQ(label(2725), "No Public Games");
}

TEST_F(BrowseServersPage, PeerTextsAreShownSafely)
{
    // Control characters in the name, host and code each become "?". The percent signs must come
    // through literally, so room text must never be used as a format string.
    show({browse_room("C\x07", "%s%n\x1b", "H\r", 1, 4)});
    EXPECT_EQ(label(2725), "%s%n?");
    EXPECT_EQ(help_of(2725), "Host: H? | Code C? | Players 1/4 | Lobby | Joinable | brindle-roomd");
}

} // namespace
