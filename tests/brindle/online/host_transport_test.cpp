/*
 * Checks how a room's connection candidates become one host and port to dial. The tests fill a
 * RoomInfo by hand, build its ordered candidate list, and resolve that list to the first entry
 * that can be used directly. Port parsing is tested apart from rooms, first against a fixed table
 * and then against numbers read by libc. The last test covers the mapping from a kind number to
 * the connect phase.
 */
#include "brindle/online/host_transport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/libc_numbers.h"

namespace {

// The token stays empty, and the label too unless given, so a test states just the kind, priority
// and endpoint it depends on.
ConnectionCandidate candidate(CandidateKind kind, std::int32_t priority, const char* endpoint,
                              const char* label = "")
{
    return {kind, priority, endpoint, label, ""};
}

TEST(HostTransport, FallsBackToTheRealtimeEndpointOnlyWithoutCandidates)
{
    RoomInfo room;
    EXPECT_TRUE(build_host_transport_candidates(room).empty());
    EXPECT_FALSE(resolve_host_transport(room).has_value());

    room.descriptor.realtime_endpoint = "h:7000";
    const auto list = build_host_transport_candidates(room);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, CandidateKind::lan_direct);
    EXPECT_EQ(list[0].priority, 100);
    EXPECT_EQ(list[0].endpoint, "h:7000");
    EXPECT_EQ(list[0].label, "Direct UDP");
    EXPECT_EQ(list[0].token, "");

    // realtime_endpoint still holds "h:7000" here, yet one listed relay is enough to switch the
    // fallback off. The list has one entry and resolving finds nothing, because a relay is not
    // dialled directly.
    room.descriptor.connection_candidates = {candidate(CandidateKind::relay, 1, "r:1")};
    EXPECT_EQ(build_host_transport_candidates(room).size(), 1u);
    EXPECT_FALSE(resolve_host_transport(room).has_value());
}

TEST(HostTransport, OrdersByPriorityKeepingTies)
{
    RoomInfo room;
    // Lower numbers come first. Both entries at 100 move ahead of x, and y stays before z because
    // it was listed first, so the ordering has to be stable.
    room.descriptor.connection_candidates = {candidate(CandidateKind::lan_direct, 200, "x:1"),
                                             candidate(CandidateKind::lan_direct, 100, "y:1"),
                                             candidate(CandidateKind::lan_direct, 100, "z:1")};
    const auto list = build_host_transport_candidates(room);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].endpoint, "y:1");
    EXPECT_EQ(list[1].endpoint, "z:1");
    EXPECT_EQ(list[2].endpoint, "x:1");
}

TEST(HostTransport, ChoosesTheFirstUsableDirectCandidate)
{
    RoomInfo room;
    // Each entry before the last has a lower priority number, so it is considered earlier and has
    // to be turned down for its own reason: the kind, a missing colon, an empty port, 0, 65536 or
    // letters. "odd:5" has a valid endpoint and fails on its unknown kind alone.
    room.descriptor.connection_candidates = {
        candidate(CandidateKind::nat_punch, 50, "n:1"),
        candidate(CandidateKind::lan_direct, 60, "noport"),
        candidate(CandidateKind::lan_direct, 61, "h:"),
        candidate(CandidateKind::lan_direct, 62, "h:0"),
        candidate(CandidateKind::loopback, 63, "h:65536"),
        candidate(CandidateKind::public_direct, 64, "h:abc"),
        candidate(static_cast<CandidateKind>(9), 65, "odd:5"),
        candidate(CandidateKind::lan_direct, 100, "good:9000"),
    };
    const auto found = resolve_host_transport(room);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->host, "good");
    EXPECT_EQ(found->port, 9000);
    EXPECT_EQ(found->candidate.priority, 100);
}

TEST(HostTransport, ParsePortTable)
{
    // The last colon splits host from port, so "a:b:7" gives host "a:b" and "[::1]:443" keeps its
    // brackets. Leading space, a plus sign and trailing text are accepted, while an empty host is
    // refused.
    const struct {
        const char* endpoint;
        bool ok;
        const char* host;
        std::uint16_t port;
    } cases[] = {
        {"name:80", true, "name", 80},  {":80", false, "", 0},
        {"name: 80", true, "name", 80}, {"name:80abc", true, "name", 80},
        {"name:-1", false, "", 0},      {"name:", false, "", 0},
        {"name", false, "", 0},         {"[::1]:443", true, "[::1]", 443},
        {"a:b:7", true, "a:b", 7},      {"h:65535", true, "h", 65535},
        {"h:+5", true, "h", 5},         {"h:99999999999", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string host;
        std::uint16_t port = 0;
        ASSERT_EQ(parse_transport_port(c.endpoint, host, port), c.ok) << c.endpoint;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.endpoint;
            EXPECT_EQ(port, c.port) << c.endpoint;
        }
    }
}

// The port rule is strtol's: compare against libc through Python rather than restating
// it. libc_numbers gives strtoll base 0, which reads these spellings as base 10 does.
TEST(HostTransport, PortMatchesLibcStrtol)
{
    // Several spellings stop early: "1e3" reads as 1 and "12 34" as 12, both valid ports. "-0" is
    // a number but falls below 1, and "+" has no digits to read.
    const std::vector<std::string> spellings = {
        "80",    " 80", "\t+443",     "-0",         "0",           "65535",
        "65536", "1e3", "  -7",       "+",          "12 34",       "9x",
        "",      "\v8", "2147483647", "2147483648", "-2147483649", "99999999999999999999"};
    const auto want = qt_test::libc_numbers(spellings);
    // The loop indexes want by spelling, so a short answer has to end the test here.
    ASSERT_EQ(want.size(), spellings.size());
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        std::string host;
        std::uint16_t port = 0;
        const bool ok = parse_transport_port("h:" + spellings[i], host, port);
        const std::int64_t value = want[i].strtoll;
        // strtoll saturates out of range; any value beyond int32 is refused either way.
        const bool want_ok = want[i].strtoll_used > 0 && value >= 1 && value <= 65535;
        EXPECT_EQ(ok, want_ok) << spellings[i];
        if (ok && want_ok) {
            EXPECT_EQ(port, value) << spellings[i];
        }
    }
}

TEST(HostTransport, PhaseFollowsKind)
{
    EXPECT_EQ(host_transport_helper(0), ConnectPhase::trying_loopback);
    EXPECT_EQ(host_transport_helper(5), ConnectPhase::trying_steam);
    EXPECT_EQ(host_transport_helper(6), ConnectPhase::trying_lan_direct);
    EXPECT_EQ(host_transport_helper(-1), ConnectPhase::trying_lan_direct);
}

} // namespace
