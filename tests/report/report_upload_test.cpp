/*
 * Sends reports with upload_report to small loopback servers and checks the returned status, the
 * reason left in error and the request as it arrived. Each test first calls set_test_host, because
 * the host's version goes into the User-Agent header and leftover proxy variables could change the
 * route. A server gets its number of requests and its answers as JSON, and the recorded requests
 * are read back after the uploads. Host and environment belong to the whole process, so these
 * tests must not run side by side in it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <cstdlib>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "report/report_host.h"
#include "report/report_upload.h"
#include "support/report_test_server.h"

namespace {

using report_test::ReportTestServer;

void set_test_host()
{
    ReportHost host;
    host.version = "1.2.3";
    set_report_host(host);
    report_test::clear_proxy_variables();
}

// The headers are recorded as an array of pairs, so their order and any duplicates survive for the
// comparison.
std::vector<std::string> header_names(const nlohmann::json& request)
{
    std::vector<std::string> names;
    for (const auto& pair : request["headers"])
        names.push_back(pair[0].get<std::string>());
    return names;
}

// Takes the first header whose name matches in exact case, and gives "(none)" for a missing one so
// that a failed comparison stays readable.
std::string header_value(const nlohmann::json& request, const std::string& name)
{
    for (const auto& pair : request["headers"])
        if (pair[0] == name)
            return pair[1].get<std::string>();
    return "(none)";
}

// A loopback port nobody listens on: bound once, then closed.
int closed_port()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The zeroed address asks for port 0, which lets the kernel pick a free port; getsockname then
    // reads the chosen number back.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

TEST(ReportUpload, AnyStatusComesBackAndNothingIsFollowed)
{
    set_test_host();
    const ReportTestServer server(
        nlohmann::json{{"requests", 4},
                       {"answers",
                        {{{"status", 200}},
                         {{"status", 302}, {"location", "http://127.0.0.1:9/elsewhere"}},
                         {{"status", 404}},
                         {{"status", 500}, {"body", std::string(100000, 'x')}}}}});
    ASSERT_TRUE(server.started());
    // The 302 must come back as itself. Any reply counts as success for error, even a 500 with a
    // long body, so the text put there stays.
    for (const int expected : {200, 302, 404, 500}) {
        std::string error = "untouched";
        EXPECT_EQ(upload_report(server.url(), "", "{}", error, 20.0), expected);
        EXPECT_EQ(error, "untouched") << expected;
    }
    EXPECT_EQ(server.requests().size(), 4u);
}

TEST(ReportUpload, TheWireCarriesTheHeadersInOrder)
{
    set_test_host();
    const ReportTestServer server(nlohmann::json{{"requests", 2}});
    ASSERT_TRUE(server.started());
    std::string big(2000000, 'b');
    // Each seventh byte gets a value from 0 to 250. The first is zero, so a body handled as a C
    // string would arrive empty.
    for (std::size_t i = 0; i < big.size(); i += 7)
        big[i] = char(i % 251);
    std::string error;
    EXPECT_EQ(upload_report(server.url(), "token-0123456789abcd", big, error, 20.0), 200) << error;
    EXPECT_EQ(upload_report(server.url(), "", "", error, 20.0), 200) << error;
    const std::vector<nlohmann::json> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["line"], "POST /reports HTTP/1.1");
    EXPECT_EQ(header_names(requests[0]),
              (std::vector<std::string>{"Host", "User-Agent", "Accept", "Content-Type", "X-Quarrytide-Token",
                                        "Content-Length"}));
    EXPECT_EQ(header_value(requests[0], "User-Agent"), "Quarrytide/1.2.3 (Linux)");
    EXPECT_EQ(header_value(requests[0], "Content-Type"), "application/json");
    EXPECT_EQ(header_value(requests[0], "X-Quarrytide-Token"), "token-0123456789abcd");
    EXPECT_EQ(header_value(requests[0], "Content-Length"), "2000000");
    // EXPECT_TRUE on the comparison keeps two million bytes out of a failure message.
    EXPECT_TRUE(report_test::decode_base64(requests[0]["body"].get<std::string>()) == big);
    // No token, no header; an empty body is declared as such.
    EXPECT_EQ(header_names(requests[1]),
              (std::vector<std::string>{"Host", "User-Agent", "Accept", "Content-Type", "Content-Length"}));
    EXPECT_EQ(header_value(requests[1], "Content-Length"), "0");
    EXPECT_EQ(requests[1]["body"], "");
}

TEST(ReportUpload, NoReplyGivesZeroAndTheReason)
{
    set_test_host();
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_EQ(
        upload_report("http://127.0.0.1:" + std::to_string(closed_port()) + "/r", "", "{}", error, 20.0), 0);
    EXPECT_EQ(error, "Couldn't connect to server");
    // A refused connection must return at once and not use up the 20 seconds allowed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    error.clear();
    EXPECT_EQ(upload_report("ftp://127.0.0.1/r", "", "{}", error, 20.0), 0);
    EXPECT_EQ(error, "Unsupported protocol");
}

TEST(ReportUpload, LoopbackNeverGoesThroughAProxy)
{
    set_test_host();
    // The capture proxy records whatever reaches it, and must get nothing.
    const ReportTestServer proxy(nlohmann::json{{"requests", 1}});
    const ReportTestServer server(nlohmann::json{{"requests", 2}});
    ASSERT_TRUE(proxy.started() && server.started());
    const std::string proxy_url =
        "http://127.0.0.1:" + proxy.url().substr(17, proxy.url().find('/', 17) - 17);
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, proxy_url.c_str(), 1);
    std::string error;
    EXPECT_EQ(upload_report(server.url(), "", "{}", error, 20.0), 200) << error;
    std::string localhost = server.url();
    // The proxy must be passed over for the name as well as for the address, which is 9 characters
    // long.
    localhost.replace(localhost.find("127.0.0.1"), 9, "localhost");
    EXPECT_EQ(upload_report(localhost, "", "{}", error, 20.0), 200) << error;
    report_test::clear_proxy_variables();
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_TRUE(proxy.requests().empty());
}

TEST(ReportUpload, ASelfSignedServerIsRefused)
{
    set_test_host();
    const qt_test::TempDir dir;
    std::string cert, key;
    ASSERT_TRUE(report_test::make_test_certificate(dir.path().string(), cert, key));
    const ReportTestServer server(nlohmann::json{{"requests", 1}, {"tls", {{"cert", cert}, {"key", key}}}});
    ASSERT_TRUE(server.started());
    std::string error;
    // The certificate is signed by no known authority, so the upload fails before there is a
    // status. Only some reason is required, not its wording.
    EXPECT_EQ(upload_report(server.url("https"), "", "{}", error, 20.0), 0);
    EXPECT_FALSE(error.empty());
}

} // namespace
