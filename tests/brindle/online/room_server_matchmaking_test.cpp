/*
 * Exercises the room server client over real sockets against stub servers that replay canned
 * routes and record the requests they receive. It covers URL parsing, the requests sent, the
 * handling of bad replies, timeouts, proxies and TLS trust. A test starts its stub, calls the
 * client, then checks the returned flag, the output objects and the error text together, because a
 * failed call must leave earlier results in place. Proxy variables belong to the whole process, so
 * the client tests clear them before connecting.
 */
#include "brindle/online/room_server_matchmaking.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "brindle/online/room_json.h"
#include "brindle/online/room_server_requests.h"
#include "brindle/online/stub_room_server.h"
#include "support/libc_numbers.h"

namespace {

using brindle_test::StubRoomServer;
using nlohmann::json;

// Builds one canned reply for a stub's route table. The delay holds the reply back; the stall test
// passes 8 to outlast the client's limit of about 3 seconds.
json route(int status, const std::string& body, double delay = 0)
{
    return {{"status", status}, {"body", body}, {"delay", delay}};
}

// GoogleTest builds a new fixture for each test, so no client is shared between tests. SetUp runs
// first and keeps proxy settings from the developer's environment out of the results.
class RoomServerClient : public ::testing::Test {
protected:
    void SetUp() override { brindle_test::clear_proxy_variables(); }
    RoomServerMatchmaking client;
};

TEST(RoomServerUrl, Table)
{
    const struct {
        const char* url;
        bool ok;
        const char* host;
        int port;
        bool tls;
        const char* error;
    } cases[] = {
        {"http://127.0.0.1", true, "127.0.0.1", 80, false, ""},
        {"http://localhost:8788/x/y", true, "localhost", 8788, false, ""},
        {"https://rooms.example.org", true, "rooms.example.org", 443, true, ""},
        {"https://h:8443/p", true, "h", 8443, true, ""},
        {"https://h:8788abc", true, "h", 8788, true, ""},
        {"https://h: 12", true, "h", 12, true, ""},
        {"http://rooms.example.org", false, "", 0, false,
         "Only https:// room servers are supported (http:// on this machine only)"},
        {"HTTP://127.0.0.1", false, "", 0, false,
         "Only https:// room servers are supported (http:// on this machine only)"},
        {"ftp://h", false, "", 0, false,
         "Only https:// room servers are supported (http:// on this machine only)"},
        {"http://", false, "", 0, false, "Missing host in room server URL"},
        {"https:///rooms", false, "", 0, false, "Missing host in room server URL"},
        {"https://:8788", false, "", 0, false, "Invalid room server host"},
        {"https://h:", false, "", 0, false, "Invalid room server port"},
        {"https://h:abc", false, "", 0, false, "Invalid room server port"},
        {"https://h:99999999999", false, "", 0, false, "Invalid room server port"},
        {"http://127.0.0.1@example.org", false, "", 0, false, "Invalid room server host"},
        {"https://user@h", false, "", 0, false, "Invalid room server host"},
        {"https://[::1]:443", false, "", 0, false, "Invalid room server port"},
        {"http://LOCALHOST", false, "", 0, false,
         "Only https:// room servers are supported (http:// on this machine only)"},
    };
    for (const auto& c : cases) {
        RoomServerAddress address;
        // The marker text shows that a successful parse does not write to error, so callers must
        // go by the return value.
        std::string error = "untouched";
        ASSERT_EQ(parse_room_server_url(c.url, address, error), c.ok) << c.url << ": " << error;
        if (c.ok) {
            EXPECT_EQ(address.host, c.host) << c.url;
            EXPECT_EQ(address.port, c.port) << c.url;
            EXPECT_EQ(address.tls, c.tls) << c.url;
            EXPECT_EQ(error, "untouched");
        } else {
            EXPECT_EQ(error, c.error) << c.url;
        }
    }
}

// The URL's port is read as strtol reads it, within int, with no range test.
TEST(RoomServerUrl, PortMatchesLibcStrtol)
{
    // The values sit on both sides of the int limits: 2147483647 passes and 2147483648 does not.
    // The last one overflows even 64 bits, where strtoll saturates at its maximum, which is still
    // outside int. A lone "+" and "x1" hold no digits to consume.
    const std::vector<std::string> spellings = {
        "8788", " 443",       "+80",        "-5",          "0", "70000", "12ab",
        "\t9",  "2147483647", "2147483648", "-2147483649", "+", "x1",    "9223372036854775808"};
    // Entry i of the result belongs to spelling i, so the sizes must agree before the loop indexes
    // both.
    const auto want = qt_test::libc_numbers(spellings);
    ASSERT_EQ(want.size(), spellings.size());
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        RoomServerAddress address;
        std::string error;
        const bool ok = parse_room_server_url("https://h:" + spellings[i], address, error);
        const std::int64_t value = want[i].strtoll;
        // A port counts as valid if at least one character was consumed and the value fits int. So
        // -5, 0 and 70000 pass here, and an unusable port shows up only when connecting.
        const bool want_ok = want[i].strtoll_used > 0 && value >= INT32_MIN && value <= INT32_MAX;
        EXPECT_EQ(ok, want_ok) << spellings[i] << ": " << error;
        if (ok && want_ok) {
            EXPECT_EQ(address.port, value) << spellings[i];
        }
    }
}

TEST_F(RoomServerClient, OperationsSendTheirMethodPathAndBody)
{
    const json ok = route(200, "{}");
    // The count of 11 matches the eleven client calls below, the last get_room included. Adding a
    // call means raising it and adding a row to the want table.
    StubRoomServer server({{"requests", 11},
                           {"routes",
                            {{"POST /rooms/create", ok},
                             {"POST /rooms/AB12/join", ok},
                             {"POST /rooms/AB12/join_attempt", ok},
                             {"POST /rooms/AB12/leave", ok},
                             {"POST /rooms/AB12/remove_member", ok},
                             {"POST /rooms/AB12/heartbeat", ok},
                             {"GET /rooms/AB12", route(200, R"({"room":{}})")},
                             {"GET /rooms", ok},
                             {"GET /rooms/X%2F..%2F..%2FHEALTH", ok}}}});
    ASSERT_TRUE(server.started());
    // The path in the base URL must be dropped: the recorded paths below start at /rooms.
    const std::string url = server.url() + "/ignored/path";
    std::string error;
    CreateRoomResult created;
    RoomInfo room;
    std::string member;
    JoinAttemptResult attempt;
    std::vector<RoomInfo> rooms;
    EXPECT_TRUE(client.create_room(url, room, created, error)) << error;
    // The code is normalised before it goes into the path, so " ab 12", "ab12" and "ab\t12" all
    // reach /rooms/AB12.
    EXPECT_TRUE(client.join_room(url, " ab 12", "", "", member, error)) << error;
    EXPECT_TRUE(client.join_room(url, "ab12", "Ann", "tok", member, error)) << error;
    EXPECT_TRUE(client.join_attempt(url, "ab\t12", "Ann", attempt, error)) << error;
    EXPECT_TRUE(client.leave_room(url, "ab12", "m1", "", error)) << error;
    EXPECT_TRUE(client.remove_member(url, "ab12", "s", "m1", error)) << error;
    EXPECT_TRUE(client.heartbeat(url, "ab12", "m1", "Ann", "", nullptr, error)) << error;
    // The room is sent only when a pointer is given. The heartbeat before this one passes nullptr
    // and an empty secret, and its body has neither key.
    EXPECT_TRUE(client.heartbeat(url, "ab12", "m1", "Ann", "s", &room, error)) << error;
    EXPECT_TRUE(client.get_room(url, "ab 12", room, error)) << error;
    EXPECT_TRUE(client.list_rooms(url, rooms, error)) << error;
    // A code cannot step out of its segment; the reply has no "room".
    EXPECT_FALSE(client.get_room(url, "X/../../health", room, error));
    // A reply without "room" makes get_room fail and leaves the error empty, so an empty error
    // does not mean success.
    EXPECT_EQ(error, "");

    // Rows follow the order of the calls. Keys are listed alphabetically because nlohmann::json
    // keeps object keys sorted. An empty join_token or host_secret is left out, while an empty
    // display_name is still sent, as the first join shows.
    const struct {
        const char* method;
        const char* path;
        std::vector<std::string> keys;
    } want[] = {
        {"POST", "/rooms/create", {}},
        {"POST", "/rooms/AB12/join", {"display_name"}},
        {"POST", "/rooms/AB12/join", {"display_name", "join_token"}},
        {"POST", "/rooms/AB12/join_attempt", {"display_name"}},
        {"POST", "/rooms/AB12/leave", {"member_id"}},
        {"POST", "/rooms/AB12/remove_member", {"host_secret", "member_id"}},
        {"POST", "/rooms/AB12/heartbeat", {"display_name", "member_id"}},
        {"POST", "/rooms/AB12/heartbeat", {"display_name", "host_secret", "member_id", "room"}},
        {"GET", "/rooms/AB12", {}},
        {"GET", "/rooms", {}},
        {"GET", "/rooms/X%2F..%2F..%2FHEALTH", {}},
    };
    const auto got = server.requests();
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i]["method"], want[i].method) << i;
        EXPECT_EQ(got[i]["path"], want[i].path) << i;
        // A GET carries no body, and parsing the empty string as JSON would throw, so the loop
        // moves on here.
        if (std::string(want[i].method) == "GET") {
            EXPECT_EQ(got[i]["body"], "") << i;
            continue;
        }
        EXPECT_EQ(got[i]["type"], "application/json") << i;
        const json body = json::parse(got[i]["body"].get<std::string>());
        // Creation sends the whole room description, so it is compared with room_to_json of a
        // default room instead of by key names. The room passed above was still at its defaults at
        // that point.
        if (i == 0) {
            EXPECT_EQ(body, room_to_json(RoomInfo{}));
            continue;
        }
        std::vector<std::string> keys;
        for (const auto& [key, value] : body.items())
            keys.push_back(key);
        EXPECT_EQ(keys, want[i].keys) << i;
    }
}

TEST_F(RoomServerClient, LoopbackNeverGoesThroughAProxy)
{
    // The capture proxy records whatever reaches it, and must get nothing.
    StubRoomServer proxy(json{{"requests", 1}});
    StubRoomServer server({{"requests", 2},
                           {"routes",
                            {{"GET /rooms", route(200, R"({"rooms":[]})")},
                             {"POST /rooms/create", route(200, R"({"room":{"code":"AB12"}})")}}}});
    ASSERT_TRUE(proxy.started() && server.started());
    // Both spellings are set since libraries differ in which one they read; libcurl, for one,
    // takes http_proxy in lower case only.
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, proxy.url().c_str(), 1);
    std::string error;
    std::vector<RoomInfo> rooms;
    EXPECT_TRUE(client.list_rooms(server.url(), rooms, error)) << error;
    RoomInfo room;
    CreateRoomResult created;
    // The result is not checked, because only the destination matters here. Using localhost covers
    // the second loopback name, and the request count below proves that the call arrived.
    client.create_room("http://localhost:" + std::to_string(server.port()), room, created, error);
    // setenv changes the whole process, so the variables are removed before the checks and cannot
    // reach later tests.
    brindle_test::clear_proxy_variables();
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(proxy.requests().empty());
}

TEST_F(RoomServerClient, RepliesTable)
{
    // Builds 65 arrays nested in one another. The text is valid JSON, so only the depth limit can
    // refuse it.
    std::string deep;
    for (int i = 0; i < 65; ++i)
        deep += "[";
    for (int i = 0; i < 65; ++i)
        deep += "]";
    json many = json::array();
    for (int i = 0; i < 1001; ++i)
        many.push_back({{"room_code", "R" + std::to_string(i)}});
    // Redirects are reported as failures, not followed. A 204 still has its empty body parsed,
    // hence the parse error. The escape byte in a server's message becomes "?" before it reaches
    // the error text. In a list, entries that are not objects or have a wrong type are skipped, so
    // the mixed case keeps one of four, and 1001 rooms are cut to 1000.
    const struct {
        const char* name;
        json reply;
        bool ok;
        std::string error; // a prefix of the error text
        std::size_t rooms;
    } cases[] = {
        {"404", route(404, "no such room"), false, "Room server request failed (404): no such room", 0},
        {"500 empty", route(500, ""), false, "Room server request failed (500)", 0},
        {"301",
         {{"status", 301}, {"body", ""}, {"location", "/rooms"}},
         false,
         "Room server request failed (301)",
         0},
        {"204 empty", route(204, ""), false, "[json.exception.parse_error.101]", 0},
        {"not json", route(200, "<html>"), false, "[json.exception.parse_error.101]", 0},
        {"peer controls", route(500, "a\x1b[2Jb"), false, "Room server request failed (500): a?[2Jb", 0},
        {"no rooms", route(200, "{}"), true, "", 0},
        {"mixed rooms", route(200, R"({"rooms":[3,"x",{"room_code":"A"},{"room_code":4}]})"), true, "", 1},
        {"1001 rooms", route(200, json{{"rooms", many}}.dump()), true, "", 1000},
        {"too large", route(200, std::string(1024 * 1024 + 1, ' ')), false, "Room server reply too large", 0},
        {"depth 65", route(200, deep), false, "Room server reply nested too deep", 0},
    };
    for (const auto& c : cases) {
        StubRoomServer one({{"requests", 1}, {"routes", {{"GET /rooms", c.reply}}}});
        ASSERT_TRUE(one.started());
        // Three placeholder rooms tell the outcomes apart: a failure must leave all three, while a
        // success must replace them, even with an empty list.
        std::vector<RoomInfo> rooms(3);
        std::string error;
        EXPECT_EQ(client.list_rooms(one.url(), rooms, error), c.ok) << c.name << ": " << error;
        // Only the prefix is compared, as the JSON library adds its own detail after the bracketed
        // id. For successful cases the prefix is empty and this check always holds.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name;
        if (c.ok) {
            EXPECT_EQ(rooms.size(), c.rooms) << c.name;
        } else {
            EXPECT_EQ(rooms.size(), 3u) << c.name;
        }
    }
}

TEST_F(RoomServerClient, RoomRepliesOfTheWrongShape)
{
    // A missing "room" or one that is not an object fails without touching error, whereas a bad
    // field inside it gives a type error. Unlike in a list, one bad field here fails the whole
    // call.
    const struct {
        const char* body;
        bool ok;
        const char* error;
    } cases[] = {
        {R"({})", false, "untouched"},
        {R"({"room":[1]})", false, "untouched"},
        {R"({"room":{"max_players":1e300}})", false, "[json.exception.type_error.302]"},
        {R"({"room":{"room_code":5}})", false, "[json.exception.type_error.302]"},
        {R"([1,2])", false, "Room server reply is not an object"},
        {R"({"room":{"room_code":"OK","members":[{"member_id":"m"}]}})", true, "untouched"},
    };
    for (const auto& c : cases) {
        StubRoomServer one({{"requests", 1}, {"routes", {{"GET /rooms/C", route(200, c.body)}}}});
        ASSERT_TRUE(one.started());
        RoomInfo room;
        // The old code must survive a failure, even one found while the room's fields are being
        // read.
        room.room_code = "KEPT";
        std::string error = "untouched";
        EXPECT_EQ(client.get_room(one.url(), "c", room, error), c.ok) << c.body;
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.body << ": " << error;
        EXPECT_EQ(room.room_code, c.ok ? "OK" : "KEPT") << c.body;
    }
}

TEST_F(RoomServerClient, CreateAndJoinAttemptReadTheirKeys)
{
    StubRoomServer server(
        {{"requests", 3},
         {"routes",
          {{"POST /rooms/create", route(200, R"({"room_code":"Q1","host_secret":"hs","member_id":"m0"})")},
           {"POST /rooms/Q1/join_attempt", route(200, R"({"join_token":"jt","relay_secret":"rs","room":5})")},
           {"POST /rooms/Q2/join_attempt", route(200, R"({"join_token":7})")}}}});
    ASSERT_TRUE(server.started());
    std::string error;
    CreateRoomResult created;
    ASSERT_TRUE(client.create_room(server.url(), RoomInfo{}, created, error)) << error;
    EXPECT_EQ(created.room_code, "Q1");
    EXPECT_EQ(created.host_secret, "hs");
    EXPECT_EQ(created.member_id, "m0");
    JoinAttemptResult attempt;
    // The reply's "room" is 5, not an object. The join attempt still succeeds, and the stale room
    // is reset to a default one.
    attempt.room.room_code = "OLD";
    ASSERT_TRUE(client.join_attempt(server.url(), "q1", "Ann", attempt, error)) << error;
    EXPECT_EQ(attempt.join_token, "jt");
    EXPECT_EQ(attempt.relay_secret, "rs");
    EXPECT_EQ(attempt.room.room_code, "");
    EXPECT_FALSE(client.join_attempt(server.url(), "q2", "Ann", attempt, error));
    EXPECT_EQ(error.substr(0, 31), "[json.exception.type_error.302]");
    // The failed attempt for Q2 must not disturb the result of the earlier one.
    EXPECT_EQ(attempt.join_token, "jt");
}

TEST_F(RoomServerClient, InvalidUtf8IsNeverSent)
{
    std::string error;
    std::string member;
    // Port 9 is never reached: the body fails before any connection.
    EXPECT_FALSE(client.join_room("http://127.0.0.1:9", "a", "\xff", "", member, error));
    // nlohmann::json throws this error when it serialises invalid UTF-8. The client has to catch
    // it and hand back its text; 31 is the length of the bracketed id.
    EXPECT_EQ(error.substr(0, 31), "[json.exception.type_error.316]");
}

TEST_F(RoomServerClient, StalledServerTimesOutInThreeSeconds)
{
    // The 8 second delay is well beyond the upper bound below, so the call can only end in time if
    // the client gives up by itself.
    StubRoomServer server({{"requests", 1}, {"routes", {{"GET /rooms", route(200, "{}", 8)}}}});
    ASSERT_TRUE(server.started());
    std::vector<RoomInfo> rooms;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.list_rooms(server.url(), rooms, error));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(error, "Failed to reach room server");
    // libcurl checks the low-speed limit about once a second: a stall ends in 3 to 4 s.
    EXPECT_GE(seconds, 2.5);
    EXPECT_LE(seconds, 4.5);
}

TEST_F(RoomServerClient, ClosedPortFailsFast)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    // The port stays 0, so the system picks a free one and getsockname reads it back. The socket
    // never listens and is closed, so connecting to that port is refused at once.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(fd);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    std::vector<RoomInfo> rooms;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.list_rooms(url, rooms, error));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_EQ(error, "Failed to reach room server");
    // Both ports get through URL parsing, which only tests for int, and then fail with the same
    // text as an unreachable server. The error is cleared each time so that old text cannot
    // satisfy the check.
    for (const char* port : {"0", "70000"}) {
        error.clear();
        EXPECT_FALSE(client.list_rooms(std::string("http://127.0.0.1:") + port, rooms, error));
        EXPECT_EQ(error, "Failed to reach room server") << port;
    }
}

} // namespace

namespace {

// A CA and a certificate for 127.0.0.1 signed by it, made for this run only.
bool make_test_certificates(const qt_test::TempDir& dir)
{
    const std::string d = dir.path().string();
    qt_test::write_file(dir / "leaf.ext", "subjectAltName=IP:127.0.0.1\n");
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    // The order matters: the last command signs the leaf request with the CA key and certificate
    // made by the first. The -nodes option leaves the keys without a passphrase, so openssl does
    // not stop to prompt.
    const std::string commands[] = {
        "openssl req -x509" + ec + "-keyout '" + d + "/ca.key' -out '" + d +
            "/ca.pem' -days 1 -subj /CN=test-ca",
        "openssl req" + ec + "-keyout '" + d + "/leaf.key' -out '" + d + "/leaf.csr' -subj /CN=127.0.0.1",
        "openssl x509 -req -in '" + d + "/leaf.csr' -CA '" + d + "/ca.pem' -CAkey '" + d +
            "/ca.key' -CAcreateserial -out '" + d + "/leaf.pem' -days 1 -extfile '" + d + "/leaf.ext'",
    };
    for (const std::string& command : commands)
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
            return false;
    return true;
}

TEST(RoomServerTls, VerifiesAgainstTheGivenCaOnly)
{
    brindle_test::clear_proxy_variables();
    // Declared before the server, so the directory with the certificate and key is destroyed after
    // it.
    qt_test::TempDir certs;
    ASSERT_TRUE(make_test_certificates(certs));
    // One request is enough for two clients, because the first rejects the certificate during the
    // handshake, before it sends any HTTP.
    StubRoomServer server(
        {{"requests", 1},
         {"routes", {{"GET /rooms", route(200, R"({"rooms":[{"room_code":"T"}]})")}}},
         {"tls", {{"cert", (certs / "leaf.pem").string()}, {"key", (certs / "leaf.key").string()}}}});
    ASSERT_TRUE(server.started());
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port());
    std::vector<RoomInfo> rooms;
    std::string error;
    // Built without a CA file, this client has no reason to accept the new CA. The refusal appears
    // as the general connection error, with no mention of the certificate.
    RoomServerMatchmaking system_store;
    EXPECT_FALSE(system_store.list_rooms(url, rooms, error));
    EXPECT_EQ(error, "Failed to reach room server");
    RoomServerMatchmaking test_ca((certs / "ca.pem").string());
    error.clear();
    ASSERT_TRUE(test_ca.list_rooms(url, rooms, error)) << error;
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].room_code, "T");
}

} // namespace
