/*
 * Compares the widgets of the join-by-address page, written out as text, with expected lines. A
 * test opens the page, changes the page state or the session directly, and asks for the line of
 * the join button (2723) or of the status text (2701). Each request runs the page's build again,
 * so a change shows without a frame in between. Key presses go through whole frames instead, and
 * focus() reads what the last one left.
 */
#include "brindle/online/pages/join_by_ip_page.h"

#include <gtest/gtest.h>

#include <string>

#include "brindle/online/pages/online_pages.h"
#include "brindle/online/pages/online_pages_fixture.h"

namespace {

using brindle_test::widget_table;

class JoinByIpPage : public brindle_test::OnlinePagesTest {
protected:
    OnlinePageState& state() { return top_state<OnlinePageState>(); }
    std::string join_line() { return table_line(2723); }
    std::string table_line(std::uint32_t id)
    {
        const std::string table = widget_table(build());
        const std::string start = std::to_string(id) + " ";
        for (std::size_t at = 0; at < table.size();) {
            const std::size_t end = table.find('\n', at);
            // The space that ends start makes the whole id match: 272 would not find the line of
            // 2723.
            if (table.compare(at, start.size(), start) == 0)
                return table.substr(at, end - at);
            // widget_table ends each line with a newline, the focus line included, so end is a
            // real position here. With npos, end + 1 would wrap to 0 and the search would start
            // over.
            at = end + 1;
        }
        return "";
    }
};

// The tail widget_table adds when a widget's colours differ from the default: background, text and
// focus colour, each as r,g,b,a.
constexpr const char* kBlocked = " c 82,26,28,255 230,200,205,255 235,92,92,255";

TEST_F(JoinByIpPage, AFreshPageChecksTheLoopbackAddress)
{
    session().direct_host = "";
    open(kJoinByIpPageId);
    EXPECT_EQ(
        widget_table(build()),
        "2700 k0 r0 @401 [Join By IP] [-] - 0/0/0/0\n"
        "2701 k0 r0 @402 [Direct network join] [-] - 0/0/0/0\n"
        "2720 k5 r0 @420 [IP / Host] [Address of the host machine.] - 0/2721/0/0 edit {127.0.0.1} 64 "
        "192.168.1.20\n"
        "2721 k5 r0 @421 [Port] [UDP port advertised by the host.] - 2720/2723/0/0 edit {35355} 6 35355\n"
        "2723 k1 r0 @431 [Join] [Checks for a server at 127.0.0.1:35355.] join_direct(0) 2721/0/2730/0\n"
        "2730 k1 r0 @430 [Back] [-] pop 2721/0/0/2723\n"
        "focus 2720\n");
    EXPECT_EQ(focus(), 2720u);
}

TEST_F(JoinByIpPage, BadFieldsBlockTheJoinHostFirst)
{
    open(kJoinByIpPageId);
    state().port_text = "35355x";
    EXPECT_EQ(join_line(),
              std::string("2723 k1 r0 @431 [Join] [Enter a port from 1 to 65535.] - 2721/0/2730/0") +
                  kBlocked);
    EXPECT_EQ(table_line(2701), "2701 k0 r0 @402 [Enter a port from 1 to 65535.] [-] - 0/0/0/0");
    // The port is still 35355x here, so both fields are bad and the host's message wins.
    state().host_text = "";
    EXPECT_EQ(join_line(),
              std::string("2723 k1 r0 @431 [Join] [Enter an IP address or host name.] - 2721/0/2730/0") +
                  kBlocked);
    EXPECT_EQ(table_line(2701), "2701 k0 r0 @402 [Enter an IP address or host name.] [-] - 0/0/0/0");
}

TEST_F(JoinByIpPage, APendingJoinShowsItsProgress)
{
    open(kJoinByIpPageId);
    session().transport_joining = true;
    session().connecting_endpoint = "10.0.0.5:4000";
    // This failure must not show while transport_joining is set.
    session().last_error = "Cannot join: 127.0.0.1:35355 timed out";
    EXPECT_EQ(join_line(), "2723 k1 r0 @431 [Joining] [Waiting for host response...] - 2721/0/2730/0");
    EXPECT_EQ(table_line(2701), "2701 k0 r0 @402 [Joining direct 10.0.0.5:4000] [-] - 0/0/0/0");
    session().status_text = "Joining direct game";
    EXPECT_EQ(table_line(2701), "2701 k0 r0 @402 [Joining direct game] [-] - 0/0/0/0");
}

TEST_F(JoinByIpPage, AFailureNamingTheTargetBlocksUntilTheAddressChanges)
{
    open(kJoinByIpPageId);
    state().host_text = "10.0.0.1";
    state().port_text = "35355";
    session().last_error = "Host unreachable: no server at 10.0.0.1:35355";
    EXPECT_EQ(join_line(),
              std::string("2723 k1 r0 @431 [No Server Found] [No server found at 10.0.0.1:35355.] - "
                          "2721/0/2730/0") +
                  kBlocked);
    EXPECT_EQ(table_line(2701),
              "2701 k0 r0 @402 [Host unreachable: no server at 10.0.0.1:35355] [-] - 0/0/0/0");
    state().port_text = "35356";
    EXPECT_EQ(join_line(),
              "2723 k1 r0 @431 [Join] [Edit the address or retry the join.] join_direct(0) 2721/0/2730/0");
    // The first port blocks again, as the fields are compared with last_error at each build.
    state().port_text = "35355";
    // 36 characters reach through the label to the first letter of the help.
    EXPECT_EQ(join_line().substr(0, 36), "2723 k1 r0 @431 [No Server Found] [N");
    // A bad port with a failure naming the target keeps the name but the port's help.
    state().host_text = "10.0.0.1:35355";
    state().port_text = "";
    session().last_error = "no server at 10.0.0.1:35355:";
    EXPECT_EQ(join_line(), std::string("2723 k1 r0 @431 [No Server Found] [Enter a port from 1 to 65535.] - "
                                       "2721/0/2730/0") +
                               kBlocked);
}

TEST_F(JoinByIpPage, OnlyAWholeAddressInTheFailureCounts)
{
    struct Case {
        const char* failure;
        bool names;
    };
    // A match must not follow a letter, digit, dot or hyphen, and no digit may come after it: 8080
    // is another port than 80, while the a in 80a is let through. A rejected match does not end
    // the search, as the case with two addresses shows.
    const Case cases[] = {
        {"no server at 10.0.0.1:80", true},
        {"10.0.0.1:80", true},
        {"(10.0.0.1:80)", true},
        {"10.0.0.1:80.", true},
        {"no server at 10.0.0.1:8080", false},
        {"no server at 110.0.0.1:80", false},
        {"no server at 110.0.0.1:80 nor 10.0.0.1:80", true},
        {"no server at x10.0.0.1:80", false},
        {"no server at .10.0.0.1:80", false},
        {"no server at -10.0.0.1:80", false},
        {"no server at 10.0.0.1:80a", true},
        {"no server at 10.0.0.1:8", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failure_names_target(c.failure, "10.0.0.1:80"), c.names) << c.failure;

    open(kJoinByIpPageId);
    state().host_text = "10.0.0.1";
    state().port_text = "80";
    session().last_error = "no server at 10.0.0.1:8080";
    EXPECT_EQ(join_line(),
              "2723 k1 r0 @431 [Join] [Edit the address or retry the join.] join_direct(0) 2721/0/2730/0");
    session().last_error = "no server at 110.0.0.1:80";
    EXPECT_EQ(join_line(),
              "2723 k1 r0 @431 [Join] [Edit the address or retry the join.] join_direct(0) 2721/0/2730/0");
    // Other letter case or blanks typed are another target.
    state().host_text = "HOST";
    session().last_error = "no server at host:80";
    EXPECT_EQ(join_line(),
              "2723 k1 r0 @431 [Join] [Edit the address or retry the join.] join_direct(0) 2721/0/2730/0");
}

TEST_F(JoinByIpPage, JoinAndBackSitSideBySide)
{
    open(kJoinByIpPageId);
    // Focus starts on 2720, so two downs pass 2721 and land on the join button.
    press("down");
    press("down");
    EXPECT_EQ(focus(), 2723u);
    press("left");
    EXPECT_EQ(focus(), 2730u);
    press("right");
    EXPECT_EQ(focus(), 2723u);
    press("up");
    EXPECT_EQ(focus(), 2721u);
}

} // namespace
