/*
 * Checks the players list from its text helpers up to the rows a user moves through. Tests write
 * players straight into the session state, open the page and compare the built widgets with a text
 * table; key presses and direct handler calls then move the focus, turn the page or push a setup
 * page. A remote row carries its position in the sorted remote list, not in the stored one, so
 * sorting, paging and row actions have to agree. The sort is also compared with a separate model
 * over generated lists.
 */
#include "brindle/online/pages/players_page.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "brindle/online/pages/online_pages_fixture.h"
#include "brindle/pages/players/player_setup_page.h"

namespace {

using brindle_test::model_text;
using brindle_test::room_member;
using brindle_test::widget_table;

// The helpers change the session directly, so a test calls them before open, or runs a frame or a
// build afterwards, for the page to show the change.
class PlayersPage : public brindle_test::OnlinePagesTest {
protected:
    // The name goes into the stored profile, not the player, so players sharing a profile change
    // name together. Both lookups are dereferenced at once: i must be an existing local player
    // with a stored profile.
    void name_player(std::int32_t i, const std::string& name)
    {
        context().refresh_players();
        context().find_user_profile(context().local_player(i)->user_profile_id)->name = name;
    }
    // Hosting a direct session whose game reported these players.
    void host_direct_with(std::vector<RoomMember> players)
    {
        session().in_session = true;
        session().hosting = true;
        // With this flag on, remote_players is the list that gets sorted and shown; with it off,
        // room_members is.
        session().remote_players_reported = true;
        session().remote_players = std::move(players);
    }
    std::vector<std::string> sorted_ids()
    {
        std::vector<std::string> out;
        // The pointers lead into the session's own list, so the ids are copied out and stay usable
        // after a test changes that list.
        for (const RoomMember* m : sorted_remote_players(context()))
            out.push_back(m->member_id);
        return out;
    }
};

// Near its end a table row gives the up, down, left and right targets, with 0 for none: 2410 has
// 0/2420/0/0, so down leads to the player. Rows 2421 to 2423 stay in the table as blank labels,
// and Back links up to 2420, the last row in use.
TEST_F(PlayersPage, OneLocalPlayerAndNoSession)
{
    context().refresh_players();
    name_player(0, "Ann");
    context().local_player(0)->inputs = {InputSource{0, -1}};
    open(kPlayersPageId);
    EXPECT_EQ(
        widget_table(build()),
        "2400 k0 r0 @401 [Players] [-] - 0/0/0/0\n"
        "2401 k0 r0 @402 [1 local player] [-] - 0/0/0/0\n"
        "2403 k0 r0 @406 [Page 1 / 1] [-] - 0/0/0/0\n"
        "2404 k0 r1 @404 [] [-] - 0/2420/0/0\n"
        "2405 k0 r2 @405 [] [-] - 0/2420/0/0\n"
        "2410 k1 r0 @403 [Add Local Player] [Add another local player before play starts.] add_local(0) "
        "0/2420/0/0 c 22,58,34,255 220,220,230,255 110,230,140,255\n"
        "2420 k6 r0 @420 [Player 1: Ann] [Devices: 1  Select to edit.] open_setup(0) 2410/2430/0/0\n"
        "2421 k0 r0 @421 [] [-] - 0/0/0/0\n"
        "2422 k0 r0 @422 [] [-] - 0/0/0/0\n"
        "2423 k0 r0 @423 [] [-] - 0/0/0/0\n"
        "2430 k1 r0 @430 [Back] [-] pop 2420/0/0/0\n"
        "focus 2410\n");
    // The last table line is the view's default focus; this is the focus the opened page really
    // took.
    EXPECT_EQ(focus(), 2410u);
}

// Five players over four rows make two pages: three local players and Bo on the first, Cy alone on
// the second.
TEST_F(PlayersPage, ThreeLocalAndTwoRemoteOnTwoPages)
{
    context().refresh_players();
    context().add_local_player();
    context().add_local_player();
    // The new players share the first stored profile.
    name_player(0, "Ann");
    RoomMember bo = room_member("direct:1", "Bo", "pc");
    // A negative age is shown as 0s, as Bo's row expects.
    bo.last_seen_seconds_ago = -4;
    // Cy is stored first, but both have the label pc, so the names decide: Bo becomes remote 0 and
    // Cy remote 1, the numbers seen in open_remote.
    host_direct_with({room_member("direct:2", "Cy", "pc"), bo});
    open(kPlayersPageId);
    EXPECT_EQ(
        widget_table(build()),
        "2400 k0 r0 @401 [Players] [-] - 0/0/0/0\n"
        "2401 k0 r0 @402 [3 local players, 2 remote players] [-] - 0/0/0/0\n"
        "2403 k0 r0 @406 [Page 1 / 2] [-] - 0/0/0/0\n"
        "2404 k0 r1 @404 [] [-] - 0/2420/0/2405\n"
        "2405 k1 r2 @405 [>] [-] players_page(1) 0/2420/0/0\n"
        "2410 k1 r0 @403 [Add Local Player] [Add another local player before play starts.] add_local(0) "
        "0/2420/0/2405 c 22,58,34,255 220,220,230,255 110,230,140,255\n"
        "2420 k6 r0 @420 [Player 1: Ann] [Devices: 1  Select to edit.] open_setup(0) lr - players_page(1) "
        "2410/2421/0/0\n"
        "2421 k6 r0 @421 [Player 2: Ann] [Devices: 1  Select to edit.] open_setup(1) lr - players_page(1) "
        "2420/2422/0/0\n"
        "2422 k6 r0 @422 [Player 3: Ann] [Devices: 1  Select to edit.] open_setup(2) lr - players_page(1) "
        "2421/2423/0/0\n"
        "2423 k6 r0 @423 [Bo] [Remote player | Direct | Client pc | State Lobby | Last seen 0s ago | "
        "direct:1 | Select for actions.] open_remote(0) lr - players_page(1) 2422/2430/0/0\n"
        "2430 k1 r0 @430 [Back] [-] pop 2423/0/0/0\n"
        "focus 2410\n");
    // On the add button, right would move the focus to the paging button 2405. On a player row it
    // runs the row's own players_page(1) instead, which is why the test steps down first.
    press("down");
    EXPECT_EQ(focus(), 2420u);
    press("right");
    EXPECT_EQ(top_state<PlayersPageState>().page, 1);
    EXPECT_EQ(
        widget_table(build()),
        "2400 k0 r0 @401 [Players] [-] - 0/0/0/0\n"
        "2401 k0 r0 @402 [3 local players, 2 remote players] [-] - 0/0/0/0\n"
        "2403 k0 r0 @406 [Page 2 / 2] [-] - 0/0/0/0\n"
        "2404 k1 r1 @404 [<] [-] players_page(-1) 0/2420/0/0\n"
        "2405 k0 r2 @405 [] [-] - 0/2420/2404/0\n"
        "2410 k1 r0 @403 [Add Local Player] [Add another local player before play starts.] add_local(0) "
        "0/2420/0/2404 c 22,58,34,255 220,220,230,255 110,230,140,255\n"
        "2420 k6 r0 @420 [Cy] [Remote player | Direct | Client pc | State Lobby | Last seen 0s ago | "
        "direct:2 | Select for actions.] open_remote(1) lr players_page(-1) - 2410/2430/0/0\n"
        "2421 k0 r0 @421 [] [-] - 0/0/0/0\n"
        "2422 k0 r0 @422 [] [-] - 0/0/0/0\n"
        "2423 k0 r0 @423 [] [-] - 0/0/0/0\n"
        "2430 k1 r0 @430 [Back] [-] pop 2420/0/0/0\n"
        "focus 2410\n");
    // Paging at both ends stays put.
    call(players_change_page_handler, +1);
    // The page number is held at its limits and does not wrap: 1 plus 1 stays 1 here, and the two
    // steps back below give 0 and 0 again.
    EXPECT_EQ(top_state<PlayersPageState>().page, 1);
    EXPECT_EQ(top_state<PlayersPageState>().page_label, "Page 2 / 2");
    call(players_change_page_handler, -1);
    call(players_change_page_handler, -1);
    EXPECT_EQ(top_state<PlayersPageState>().page, 0);
    // Fewer players put the page back to one.
    call(players_change_page_handler, +1);
    // Without both remote players three rows remain, which fit on one page, so page index 1 no
    // longer exists.
    session().remote_players.pop_back();
    session().remote_players.pop_back();
    // The label is kept in the page state, so a frame has to run before it can follow the shorter
    // list.
    frame();
    EXPECT_EQ(top_state<PlayersPageState>().page_label, "Page 1 / 1");
    // Confirming a local row opens its setup page with its index.
    ASSERT_EQ(focus(), 2420u);
    // Two steps down from 2420 reach 2422, the third local player, whose action carries index 2.
    press("down");
    press("down");
    press("confirm");
    EXPECT_EQ(top(), kPlayerSetupPage);
    EXPECT_EQ(context().pages.stack.back().arg, 2);
}

TEST_F(PlayersPage, AddingAPlayerOpensItsSetupUnlessLocked)
{
    open(kPlayersPageId);
    // The handler pushes the setup page with the new player's index: there was one player, so the
    // second gets 1.
    call(players_add_local_handler, 0);
    EXPECT_EQ(top(), kPlayerSetupPage);
    EXPECT_EQ(context().pages.stack.back().arg, 1);
    EXPECT_EQ(session().players.size(), 2u);

    // At the limit the framework answers with the last player, whom the page opens.
    while (session().players.size() < 32)
        context().add_local_player();
    open(kPlayersPageId);
    call(players_add_local_handler, 0);
    // With 32 players the list no longer grows, and the setup page gets 32 - 1 = 31.
    EXPECT_EQ(context().pages.stack.back().arg, 31);

    // The lock acts in two places: the button loses its action, and the handler refuses by itself,
    // since it can also be called without the button.
    session().players_locked = true;
    open(kPlayersPageId);
    const Widget& add = widget(2410);
    EXPECT_EQ(add.kind, kWidgetButton);
    EXPECT_TRUE(add.on_activate.empty());
    EXPECT_STREQ(add.secondary_text, "Player changes locked while game is running.");
    EXPECT_EQ(add.bg_color, (PageColour{30, 30, 36, 255}));
    EXPECT_EQ(add.text_color, (PageColour{150, 150, 165, 255}));
    EXPECT_EQ(add.focus_color, (PageColour{120, 120, 135, 255}));
    call(players_add_local_handler, 0);
    EXPECT_EQ(top(), kPlayersPageId);
    EXPECT_EQ(session().status_text, "Player changes locked while game is running");
}

TEST_F(PlayersPage, RemotePlayersSortByLabelThenNameWithoutOurOwnId)
{
    // The example: the label decides first; x1 stands in for an empty name.
    RoomMember x1 = room_member("x1", "", "a");
    // The labels put both "a" members before Zed. Between those two the bytes decide: Y is 0x59
    // and x is 0x78, so Yan comes before x1, where a comparison ignoring case would turn them
    // round.
    session().room_members = {room_member("z", "Zed", "b"), room_member("y", "Yan", "a"), x1};
    EXPECT_EQ(sorted_ids(), (std::vector<std::string>{"y", "x1", "z"}));

    // The fixed seed repeats the same numbers on each run. The compiler may choose the order in
    // which the arguments below draw from it, so lists can differ between compilers; the requests
    // are written from the finished lists, so the comparison holds either way.
    std::mt19937 random(151);
    // Joined in pairs, the pieces give empty and equal texts, differences in case, a two-byte
    // character, and texts resembling the fallback name or a direct id.
    const std::vector<std::string> pieces = {"", "a", "B", "b", "\xc3\xa9", "Remote Player", "direct:", "x"};
    std::vector<std::string> requests;
    std::vector<std::vector<RoomMember>> lists;
    std::vector<std::string> owns;
    for (int round = 0; round < 200; ++round) {
        std::vector<RoomMember> list;
        // Zero to eight members share five possible ids, so empty lists and repeated ids both
        // occur, and our own id may match several members.
        const int n = static_cast<int>(random() % 9);
        for (int i = 0; i < n; ++i) {
            const auto pick = [&] {
                return pieces[random() % pieces.size()] + pieces[random() % pieces.size()];
            };
            list.push_back(room_member("m" + std::to_string(random() % 5), pick(), pick()));
        }
        const std::string own = random() % 4 == 0 ? std::string() : "m" + std::to_string(random() % 5);
        std::string request = "sort " + model_text(own) + " " + std::to_string(list.size());
        for (const RoomMember& m : list)
            request += " " + model_text(m.member_id) + " " + model_text(m.display_name) + " " +
                       model_text(m.client_label);
        requests.push_back(request);
        lists.push_back(list);
        owns.push_back(own);
    }
    const std::vector<std::string> model = brindle_test::run_online_pages_model(requests);
    // This has to stop the test, because the loop below indexes the answers by round.
    ASSERT_EQ(model.size(), requests.size()) << "the model did not run";
    // Even rounds fill the reported list and odd rounds the room's. The other list still holds an
    // earlier round, so reading the wrong one would show up as a difference.
    for (std::size_t r = 0; r < lists.size(); ++r) {
        // The game's list, when reported, is the one sorted.
        session().remote_players_reported = r % 2 == 0;
        (r % 2 == 0 ? session().remote_players : session().room_members) = lists[r];
        session().member_id = owns[r];
        const std::vector<const RoomMember*> got = sorted_remote_players(context());
        const auto& source = r % 2 == 0 ? session().remote_players : session().room_members;
        // Ids can repeat, so the order is compared by index. The subtraction is valid because the
        // sorted pointers lead into this same vector.
        std::string indexes;
        for (const RoomMember* m : got)
            indexes += (indexes.empty() ? "" : " ") + std::to_string(m - source.data());
        EXPECT_EQ(indexes, model[r]) << requests[r];
    }
}

TEST_F(PlayersPage, TheKickRuleAndTheDetailText)
{
    struct Case {
        const char* member_id;
        bool member_is_host;
        bool hosting;
        const char* room_code;
        const char* host_secret;
        bool kick_callback;
        bool want;
    };
    // We must be hosting. An id beginning with "direct:", or an empty room code, takes the direct
    // route and needs the kick callback. Otherwise the room route needs the host secret and a
    // member who is not the host. So "direc" can be kicked when there is no room code, but not in
    // ABCD without a secret.
    const Case cases[] = {
        {"direct:", false, true, "", "", true, true},      {"direct:", false, true, "", "", false, false},
        {"direc", false, true, "", "", true, true},        {"direc", false, true, "", "", false, false},
        {"direct:9", false, true, "ABCD", "", true, true}, {"m7", false, true, "ABCD", "s", false, true},
        {"m7", false, true, "ABCD", "", true, false},      {"m7", true, true, "ABCD", "s", true, false},
        {"m7", false, false, "ABCD", "s", true, false},    {"direc", false, true, "ABCD", "", true, false},
    };
    for (const Case& c : cases) {
        session().in_session = true;
        session().hosting = c.hosting;
        session().room_code = c.room_code;
        session().host_secret = c.host_secret;
        // The callback lives in the shared context, so a case that clears it would affect the next
        // one unless it were registered again.
        if (!c.kick_callback)
            context().host_callbacks.kick_client = nullptr;
        else
            register_transport();
        RoomMember m = room_member(c.member_id, "");
        m.is_host = c.member_is_host;
        EXPECT_EQ(can_kick_remote_player(context(), m), c.want) << c.member_id << " " << c.room_code;
    }
    // The last case left hosting on and the callback set, so being out of a session is what
    // refuses this direct id.
    session().in_session = false;
    EXPECT_FALSE(can_kick_remote_player(context(), room_member("direct:1", "")));

    session().in_session = true;
    session().hosting = true;
    session().room_code = "ABCD";
    session().host_secret = "s";
    RoomMember m7 = room_member("m7", "", "pc");
    m7.last_seen_seconds_ago = 12;
    EXPECT_EQ(
        remote_player_detail_text(context(), m7),
        "Remote player | brindle-roomd | Room ABCD | Client pc | State Lobby | Last seen 12s ago | m7 | "
        "Select for actions.");
    // The host mark alone ends the right to kick, which changes the closing words to
    // "Host-managed." An empty client label drops its part of the text instead of leaving a gap.
    m7.is_host = true;
    m7.client_label = "";
    session().endpoint = "1.2.3.4:5";
    session().descriptor.session_phase = "in_game";
    EXPECT_EQ(remote_player_detail_text(context(), m7), "Host player | brindle-roomd | Room ABCD | State In "
                                                        "Game | Last seen 12s ago | Endpoint 1.2.3.4:5 | m7 "
                                                        "| Host-managed.");
    // With nothing set, the route, room, client and id parts are all left out, and no kick is
    // offered outside a session.
    session() = SessionState{};
    EXPECT_EQ(remote_player_detail_text(context(), room_member("", "")),
              "Remote player | State Lobby | Last seen 0s ago | Host-managed.");
    // The name falls back first to the id, then to a fixed text.
    EXPECT_EQ(remote_player_display_name(room_member("", "")), "Remote Player");
    EXPECT_EQ(remote_player_display_name(room_member("id", "")), "id");
}

TEST_F(PlayersPage, PeerTextsReachTheRowsShownSafely)
{
    // The escape byte and the line break each become a question mark. The percent signs stay as
    // they are, so the label is text to show and not a format string.
    host_direct_with({room_member("direct:1", "Bo\x1b[2J%s%n", "p\nc")});
    open(kPlayersPageId);
    EXPECT_STREQ(widget(2421).label, "Bo?[2J%s%n");
    EXPECT_NE(std::string(widget(2421).secondary_text).find("Client p?c"), std::string::npos);
}

TEST_F(PlayersPage, ARowThatCannotBeKickedStillTakesTheFocus)
{
    session().in_session = true;
    // Hosting is left off, so no kick is possible. Our own entry m5 is filtered out, which makes
    // Hana the first remote row, just below the one local player.
    session().room_code = "AB12";
    session().member_id = "m5";
    session().room_members = {room_member("m5", "Me"), room_member("h0", "Hana")};
    open(kPlayersPageId);
    const Widget& row = widget(2421);
    EXPECT_EQ(row.kind, 6);
    EXPECT_TRUE(row.on_activate.empty());
    EXPECT_STREQ(row.label, "Hana");
    // Down goes from the add button to the local player and then to Hana: an empty action does not
    // take a row out of the navigation.
    press("down");
    press("down");
    EXPECT_EQ(focus(), 2421u);
}

} // namespace
