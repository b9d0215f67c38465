/*
 * Follows the mod server client from choosing an address to a parsed catalog: splitting the URL,
 * encoding request paths, fetching, and reading the JSON within its bounds. Network tests start a
 * small scripted server and call fetch_mod_catalog; tests of bounds and text clean-up mostly call
 * read_mod_catalog directly on a string. Errors and results are often filled with recognisable
 * values beforehand, because what a call leaves untouched is part of its contract. The server
 * address and the proxies come from environment variables shared by the whole process, so tests
 * must clear what they set.
 */
#include "brindle/mods/mod_server_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>

#include "brindle/core/brindle_context.h"
#include "brindle/mods/mod_server_fixture.h"
#include "brindle/mods/mod_test_files.h"
#include "brindle/mods/printable_text.h"
#include "brindle/net/peer_text.h"
#include "support/test_support.h"

namespace {

using nlohmann::json;

// One line an entry: the fields the reader fills, lists joined with ",".
std::string catalog_summary(const std::vector<ModCatalogEntry>& catalog)
{
    // The order is id, folder, title, author, version, description, game version, size, required,
    // dependencies, apis, files. An entry with nothing but the id "a" gives
    // "a|a|a|Unknown|0.0.0|||0|0|||". The installed flag and the status are left out and have to
    // be checked separately.
    std::ostringstream out;
    for (const ModCatalogEntry& e : catalog) {
        out << e.id << "|" << e.folder << "|" << e.title << "|" << e.author << "|" << e.version << "|"
            << e.description << "|" << e.game_version << "|" << e.size_bytes << "|" << e.required << "|";
        // The comma follows each item instead of standing between items, so a list holding one
        // empty string prints "," and differs from an empty list.
        for (const std::string& d : e.dependencies)
            out << d << ",";
        out << "|";
        for (const std::string& a : e.apis)
            out << a << ",";
        out << "|";
        for (const ModCatalogFile& f : e.files)
            out << f.path << ":" << f.size_bytes << ",";
        out << "\n";
    }
    return out.str();
}

class ModServerClient : public ::testing::Test {
protected:
    // Clears what the shell running the tests may have set, so the default address is really the
    // default.
    void SetUp() override
    {
        qt_test::clear_proxy_variables();
        unsetenv("BRN_MOD_SERVER_URL");
    }
    // Runs even after a failed check, so an address set by one test does not leak into the next.
    void TearDown() override { unsetenv("BRN_MOD_SERVER_URL"); }
};

// The variable when set and not empty, read on every call, else the loopback default; a
// top-level setting of that name is no source of the address.
TEST_F(ModServerClient, ServerUrlComesFromTheEnvironmentElseTheDefault)
{
    BrindleContext context;
    EXPECT_EQ(mod_server_url(context), "http://127.0.0.1:8787");
    setenv("BRN_MOD_SERVER_URL", "", 1);
    EXPECT_EQ(mod_server_url(context), "http://127.0.0.1:8787");
    // Set while the variable is present but empty, the case in which a fallback to settings would
    // show.
    context.settings.top_level.set_string("brindle.mods.server_url", "https://mods.example.org");
    EXPECT_EQ(mod_server_url(context), "http://127.0.0.1:8787");
    // The spaces come back too: the value is handed on without trimming.
    setenv("BRN_MOD_SERVER_URL", " http://localhost:1 ", 1);
    EXPECT_EQ(mod_server_url(context), " http://localhost:1 ");
    // Read again on every call.
    setenv("BRN_MOD_SERVER_URL", "http://localhost:2", 1);
    EXPECT_EQ(mod_server_url(context), "http://localhost:2");
}

TEST_F(ModServerClient, UrlsSplitIntoHostAndPortOrFailWithTheirMessage)
{
    const std::string scheme = "Only https:// URLs are supported (http:// on this machine only)";
    // On success the host, port and tls flag are compared; on failure only the message matters,
    // and the address must be unchanged.
    struct Case {
        const char* url;
        const char* host; // null: the parse fails with error
        std::int32_t port;
        bool tls;
        std::string error;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8787", "127.0.0.1", 8787, false, ""},
        {"http://localhost", "localhost", 80, false, ""},
        {"http://127.0.0.1:8787/some/path", "127.0.0.1", 8787, false, ""},
        {"http://127.0.0.1:8787abc", "127.0.0.1", 8787, false, ""},
        {"http://127.0.0.1: 12", "127.0.0.1", 12, false, ""},
        {"http://127.0.0.1:0", "127.0.0.1", 0, false, ""},
        {"http://127.0.0.1:-5", "127.0.0.1", -5, false, ""},
        {"http://127.0.0.1:99999", "127.0.0.1", 99999, false, ""},
        {"https://mods.example.org", "mods.example.org", 443, true, ""},
        {"https://mods.example.org:9000/x", "mods.example.org", 9000, true, ""},
        {"http://mods.example.org", nullptr, 0, false, scheme},
        {"http://10.0.0.1:8787", nullptr, 0, false, scheme},
        {"HTTP://127.0.0.1", nullptr, 0, false, scheme},
        {"ftp://127.0.0.1", nullptr, 0, false, scheme},
        {"127.0.0.1:8787", nullptr, 0, false, scheme},
        {"http://", nullptr, 0, false, "Missing host in server URL"},
        {"http:///mods", nullptr, 0, false, "Missing host in server URL"},
        {"http://127.0.0.1:", nullptr, 0, false, "Invalid port in server URL"},
        {"http://127.0.0.1:x", nullptr, 0, false, "Invalid port in server URL"},
        {"http://127.0.0.1:2147483648", nullptr, 0, false, "Invalid port in server URL"},
        {"http://[::1]:8787", nullptr, 0, false, "Invalid port in server URL"},
        {"http://:8787", nullptr, 0, false, "Invalid host in server URL"},
        {"http://:x", nullptr, 0, false, "Invalid port in server URL"},
        {"https://user@mods.example.org", nullptr, 0, false, "Invalid host in server URL"},
        {"https://a%2fb", nullptr, 0, false, "Invalid host in server URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Values no row produces, so a partial write to the address before a failure would be
        // noticed.
        ModServerAddress address{"before", 7, false};
        std::string error = "untouched";
        const bool ok = parse_mod_server_url(c.url, address, error);
        if (c.host != nullptr) {
            ASSERT_TRUE(ok) << error;
            EXPECT_EQ(address.host, c.host);
            EXPECT_EQ(address.port, c.port);
            EXPECT_EQ(address.tls, c.tls);
            EXPECT_EQ(error, "untouched");
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(address.host, "before");
            EXPECT_EQ(address.port, 7);
        }
    }
}

TEST_F(ModServerClient, FilePathsEncodeAsPythonsQuoteWithTheSlashKept)
{
    // The fixed seed makes the same 300 paths on each run, so a failing index can be reproduced.
    // The standard fixes the output of mt19937.
    std::mt19937 random(153);
    std::vector<std::string> paths = {" ", "a b", "\n", "\xc3\xa9t\xc3\xa9", "a-b.c_d~e/f", "%", "?#"};
    for (int i = 0; i < 300; ++i) {
        // Lengths run from 0 to 11 and bytes over the full range, so empty paths, NULs and invalid
        // UTF-8 are among the candidates.
        std::string path(static_cast<std::size_t>(random() % 12), '\0');
        for (char& c : path)
            c = static_cast<char>(random() % 256);
        paths.push_back(path);
    }
    qt_test::TempDir dir;
    // Paths go to Python as hex, one to a line. A path holding a line break would otherwise split
    // into two; as hex it is "0a".
    std::string hex;
    for (const std::string& path : paths) {
        for (const char c : path) {
            static constexpr char kDigits[] = "0123456789abcdef";
            // The cast comes before the shift because char may be signed: byte 0xC3 would turn
            // into a negative index, where it should give the digits "c" and "3".
            hex += kDigits[static_cast<unsigned char>(c) >> 4];
            hex += kDigits[static_cast<unsigned char>(c) & 0x0F];
        }
        hex += "\n";
    }
    qt_test::write_file(dir / "paths.txt", hex);
    // Splitting on line breaks leaves one empty piece after the last line, which [:-1] drops.
    // Empty lines before it stay, as they stand for empty paths.
    const std::string script = "import sys, urllib.parse\n"
                               "for line in open(sys.argv[1]).read().split('\\n')[:-1]:\n"
                               "    print(urllib.parse.quote(bytes.fromhex(line), safe='/'))\n";
    qt_test::write_file(dir / "quote.py", script);
    const std::vector<std::string> expected = mods_test::lines_of(
        mods_test::run_command(std::string(QT_SYSTEM_PYTHON3) + " " + (dir / "quote.py").string() + " " +
                               (dir / "paths.txt").string()));
    // The loop below indexes expected by the position in paths, so the counts have to agree before
    // it starts.
    ASSERT_EQ(expected.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(encode_mod_file_path(paths[i]), expected[i]) << i;
    // A fixed value that does not depend on the script, and that shows the hex digits are upper
    // case.
    EXPECT_EQ(encode_mod_file_path("\n"), "%0A");
}

TEST_F(ModServerClient, TheIdIsOneEncodedSegment)
{
    // The file path keeps its slashes, while the id must not add path segments of its own: "a/b"
    // as an id becomes "a%2Fb".
    EXPECT_EQ(mod_file_request_path("plain-id_1.0", "a/b c.png"), "/mods/files/plain-id_1.0/a/b%20c.png");
    EXPECT_EQ(mod_file_request_path("a/b", "f"), "/mods/files/a%2Fb/f");
    // Left as it is, the question mark would begin the query and cut the path short.
    EXPECT_EQ(mod_file_request_path("q?x=1", "f"), "/mods/files/q%3Fx%3D1/f");
    // The percent sign itself is encoded, or the server would try to decode it together with what
    // follows.
    EXPECT_EQ(mod_file_request_path("50%", "f"), "/mods/files/50%25/f");
}

// The summary describes the caller's list after the call and is checked for failing rows as well,
// since a failure may leave the list changed.
struct FetchCase {
    const char* name;
    std::string body;
    bool ok;
    std::string error; // when not ok: the message, or its start for the library's
    std::string summary;
};

TEST_F(ModServerClient, CatalogRepliesReadAsTheTableSays)
{
    // What the list holds before each fetch. Rows that end with it failed before any entry was
    // read, either because the text is not valid JSON or because "mods" is not an array.
    const std::string old_summary = "old|old|old|Unknown|0.0.0|||0|0|||\n";
    // Once "mods" is known to be an array the old list is gone, and a failure leaves the entries
    // read so far: with ids "a", 1, "c" the list ends as just "a". Wrong types fail in some places
    // and are skipped in others: a numeric id or a null title is an error, while a numeric
    // dependency or an entry that is no object is dropped. Fractions are cut, 12.9 to 12 and 2.7
    // to 2.
    const FetchCase cases[] = {
        {"empty list", R"({"mods":[]})", true, "", ""},
        {"mods an object", R"({"mods":{}})", false, "Malformed catalog response", old_summary},
        {"mods missing", R"({"other":[]})", false, "Malformed catalog response", old_summary},
        {"top level an array", R"([{"id":"a"}])", false, "Malformed catalog response", old_summary},
        {"only an id", R"({"mods":[{"id":"a"}]})", true, "", "a|a|a|Unknown|0.0.0|||0|0|||\n"},
        {"every key",
         R"({"mods":[{"id":"a","folder":"f","title":"T","author":"Me","version":"2","description":"D",)"
         R"("required":true,"game_version":"1.0","size_bytes":12.9,"dependencies":["x"],"apis":["ui"],)"
         R"("files":[{"path":"p/q","size_bytes":5}]}]})",
         true, "", "a|f|T|Me|2|D|1.0|12|1|x,|ui,|p/q:5,\n"},
        {"dropped entries", R"({"mods":[{"id":""},{"title":"x"},5,"s",null,{"id":"b"}]})", true, "",
         "b|b|b|Unknown|0.0.0|||0|0|||\n"},
        {"duplicates kept", R"({"mods":[{"id":"b","version":"1"},{"id":"b","version":"2"}]})", true, "",
         "b|b|b|Unknown|1|||0|0|||\nb|b|b|Unknown|2|||0|0|||\n"},
        {"string dependencies only", R"({"mods":[{"id":"a","dependencies":["a",1,null,"b"],"apis":"x"}]})",
         true, "", "a|a|a|Unknown|0.0.0|||0|0|a,b,||\n"},
        {"files without a path",
         R"({"mods":[{"id":"a","files":[{"size_bytes":3},{"path":""},7,{"path":"p","size_bytes":2.7}]}]})",
         true, "", "a|a|a|Unknown|0.0.0|||0|0|||p:2,\n"},
        {"files not an array", R"({"mods":[{"id":"a","files":{"path":"p"}}]})", true, "",
         "a|a|a|Unknown|0.0.0|||0|0|||\n"},
        {"id a number", R"({"mods":[{"id":"a"},{"id":1},{"id":"c"}]})", false, "[json.exception.type_error",
         "a|a|a|Unknown|0.0.0|||0|0|||\n"},
        {"required a number", R"({"mods":[{"id":"a"},{"id":"b","required":1}]})", false,
         "[json.exception.type_error", "a|a|a|Unknown|0.0.0|||0|0|||\n"},
        {"title null", R"({"mods":[{"id":"b","title":null}]})", false, "[json.exception.type_error", ""},
        {"file path a number", R"({"mods":[{"id":"b","files":[{"path":3}]}]})", false,
         "[json.exception.type_error", ""},
        {"size -1", R"({"mods":[{"id":"b","size_bytes":-1}]})", false,
         "[json.exception.type_error.302] number out of range for \"size_bytes\"", ""},
        {"size 1e300", R"({"mods":[{"id":"b","size_bytes":1e300}]})", false,
         "[json.exception.type_error.302] number out of range for \"size_bytes\"", ""},
        {"file size -1", R"({"mods":[{"id":"b","files":[{"path":"p","size_bytes":-1}]}]})", false,
         "[json.exception.type_error.302] number out of range for \"size_bytes\"", ""},
        {"size a text", R"({"mods":[{"id":"b","size_bytes":"3"}]})", false, "[json.exception.type_error", ""},
        {"text after the value", R"({"mods":[]} x)", false, "[json.exception.parse_error", old_summary},
        {"a comment", "{\"mods\":[]} // note", false, "[json.exception.parse_error", old_summary},
        {"not json", "<html>", false, "[json.exception.parse_error", old_summary},
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        mods_test::ModServer server(
            nlohmann::json{{"requests", 1}, {"routes", {{"/mods/catalog", {{"body", c.body}}}}}});
        ASSERT_TRUE(server.started());
        // Its fields are chosen so that its summary equals old_summary.
        ModCatalogEntry old;
        old.id = old.folder = old.title = "old";
        old.author = "Unknown";
        old.version = "0.0.0";
        std::vector<ModCatalogEntry> catalog = {old};
        std::string error = "untouched";
        EXPECT_EQ(fetch_mod_catalog(server.url(), catalog, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(error, "untouched");
        } else {
            // A match at position 0 means "starts with". The JSON library's messages go on with
            // details, so for those rows just the beginning is compared.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
        EXPECT_EQ(catalog_summary(catalog), c.summary);
        // These two fields do not come from the reply, so the reader must leave them at their
        // defaults.
        for (const ModCatalogEntry& e : catalog) {
            EXPECT_FALSE(e.installed);
            EXPECT_TRUE(e.status.empty());
        }
    }
}

TEST_F(ModServerClient, RequestsGoToTheServersRootAndOnlyStatus200Counts)
{
    {
        mods_test::ModServer server(
            {{"requests", 1}, {"routes", {{"/mods/catalog", {{"body", "{\"mods\":[]}"}}}}}});
        std::vector<ModCatalogEntry> catalog;
        std::string error;
        // The path and query of the configured address are dropped; the request goes to
        // /mods/catalog at the root.
        EXPECT_TRUE(fetch_mod_catalog(server.url() + "/base/path?q", catalog, error)) << error;
        EXPECT_EQ(server.request_paths(), std::vector<std::string>{"/mods/catalog"});
    }
    // The body is a valid catalog each time, so the status alone causes the failure. Even 201, a
    // success code in HTTP, is refused.
    for (const int status : {201, 404, 500}) {
        mods_test::ModServer server(
            {{"requests", 1},
             {"routes", {{"/mods/catalog", {{"status", status}, {"body", "{\"mods\":[]}"}}}}}});
        // One blank entry stands for the old list. Had the reply been read, its empty "mods" would
        // have brought the size to 0.
        std::vector<ModCatalogEntry> catalog(1);
        std::string error;
        EXPECT_FALSE(fetch_mod_catalog(server.url(), catalog, error));
        EXPECT_EQ(error, "Catalog request failed with status " + std::to_string(status));
        EXPECT_EQ(catalog.size(), 1u);
    }
    std::vector<ModCatalogEntry> catalog(1);
    std::string error;
    // Nothing is expected to listen on port 1, so the connection itself fails. The address after
    // it is turned down for its scheme, and neither failure touches the list.
    EXPECT_FALSE(fetch_mod_catalog("http://127.0.0.1:1", catalog, error));
    EXPECT_EQ(error, "Failed to reach mod server");
    EXPECT_FALSE(fetch_mod_catalog("http://mods.example.org", catalog, error));
    EXPECT_EQ(error, "Only https:// URLs are supported (http:// on this machine only)");
    EXPECT_EQ(catalog.size(), 1u);
}

TEST_F(ModServerClient, LoopbackNeverGoesThroughAProxy)
{
    // The capture proxy records whatever reaches it, and must get nothing.
    mods_test::ModServer proxy(json{{"requests", 1}});
    // Two requests, one for each spelling of the loopback host tried below.
    mods_test::ModServer server(
        {{"requests", 2}, {"routes", {{"/mods/catalog", {{"body", "{\"mods\":[]}"}}}}}});
    ASSERT_TRUE(proxy.started() && server.started());
    // Both the lower and the upper case names are set, as programs differ in which of them they
    // read.
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        setenv(name, proxy.url().c_str(), 1);
    std::vector<ModCatalogEntry> catalog;
    std::string error;
    EXPECT_TRUE(fetch_mod_catalog(server.url(), catalog, error)) << error;
    std::string localhost = server.url();
    localhost.replace(localhost.find("127.0.0.1"), 9, "localhost");
    EXPECT_TRUE(fetch_mod_catalog(localhost, catalog, error)) << error;
    // TearDown does not clear these, so it is done here, and with EXPECT checks since they were
    // set a failure does not skip it.
    qt_test::clear_proxy_variables();
    EXPECT_EQ(server.request_paths().size(), 2u);
    EXPECT_TRUE(proxy.requests().empty());
}

TEST(PeerText, ControlsOfEveryKindBecomeOneQuestionMark)
{
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain \xc3\xa9t\xc3\xa9", "plain \xc3\xa9t\xc3\xa9"},
        {"a\tb\x1b[2J\x7f", "a?b?[2J?"},
        {"next\xc2\x85line \xc2\x80\xc2\x9f \xc2\xa0kept", "next?line ?? \xc2\xa0kept"},
        {"\xe2\x80\x8eltr\xe2\x80\x8frtl", "?ltr?rtl"},
        {"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae", "?????"},
        {"\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9", "????"},
        // Neighbours that are no controls stay: U+200D, U+202F, U+2065, U+206A.
        {"\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
        // A sequence cut at the end is no control.
        {"end\xe2\x80", "end\xe2\x80"},
    };
    for (const Case& c : cases) {
        // Both functions must agree on every row, so a change to the rules in one has to be made
        // in the other.
        EXPECT_EQ(shown_peer_text(c.text), c.shown) << c.text;
        EXPECT_EQ(printable_text(c.text), c.shown) << c.text;
    }
    std::vector<ModCatalogEntry> catalog;
    std::string error;
    ASSERT_TRUE(read_mod_catalog(
        R"({"mods":[{"id":"a\u0085","title":"T\u0085\u202e","author":"A\u2066","description":"D\u009f"}]})",
        catalog, error))
        << error;
    ASSERT_EQ(catalog.size(), 1u);
    EXPECT_EQ(catalog[0].title, "T??");
    EXPECT_EQ(catalog[0].author, "A?");
    EXPECT_EQ(catalog[0].description, "D?");
    EXPECT_EQ(catalog[0].id, "a\xc2\x85"); // an id names files on the server: kept as it is
}

TEST_F(ModServerClient, ABodyPastSixteenMebibytesIsRefused)
{
    qt_test::TempDir dir;
    // 0 makes a body of exactly kMaxCatalogBytes, which must be read; 1 makes it a byte longer,
    // which must be refused.
    for (const std::size_t extra : {0, 1}) {
        SCOPED_TRACE(extra);
        // White space after the value is still strict JSON and cheap to read.
        const std::string head = "{\"mods\":[]}";
        // The head is 11 bytes, so the padding is the limit less 11, plus the extra byte.
        const std::string body = head + std::string(kMaxCatalogBytes - head.size() + extra, ' ');
        qt_test::write_file(dir / "catalog.json", body);
        mods_test::ModServer server(
            {{"requests", 1},
             {"routes", {{"/mods/catalog", {{"body_file", (dir / "catalog.json").string()}}}}}});
        // Starts with one entry: reading the empty catalog brings the size to 0, and a refusal
        // leaves it at 1.
        std::vector<ModCatalogEntry> catalog(1);
        std::string error;
        EXPECT_EQ(fetch_mod_catalog(server.url(), catalog, error), extra == 0) << error;
        EXPECT_EQ(catalog.size(), extra == 0 ? 0u : 1u);
        if (extra != 0) {
            EXPECT_EQ(error, "Catalog response too large");
        }
    }
}

TEST_F(ModServerClient, CatalogBoundsHoldAtTheirLimitAndFailOnePast)
{
    // Depth 64 is the object and 63 arrays inside it. They hang on "x", a key that is no part of
    // the catalog, so depth is counted over the whole text and not just under "mods".
    const auto nested = [](int depth) {
        // The top-level object is one level.
        return "{\"mods\":[],\"x\":" + std::string(static_cast<std::size_t>(depth - 1), '[') +
               std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
    };
    std::vector<ModCatalogEntry> catalog;
    std::string error;
    EXPECT_TRUE(read_mod_catalog(nested(64), catalog, error)) << error;
    EXPECT_FALSE(read_mod_catalog(nested(65), catalog, error));
    EXPECT_EQ(error, "Catalog response nested too deep");

    // Ids are numbered from 0, so the last id kept shows which end of the list was cut.
    const auto entries = [](std::size_t count) {
        json mods = json::array();
        for (std::size_t i = 0; i < count; ++i)
            mods.push_back({{"id", "m" + std::to_string(i)}});
        return json{{"mods", mods}}.dump();
    };
    ASSERT_TRUE(read_mod_catalog(entries(kMaxCatalogEntries), catalog, error));
    EXPECT_EQ(catalog.size(), kMaxCatalogEntries);
    // Unlike depth or total size, too many entries is no failure: the first ones are kept and the
    // rest left out. With ids from m0 to m9999, 10000 remain.
    ASSERT_TRUE(read_mod_catalog(entries(kMaxCatalogEntries + 1), catalog, error));
    EXPECT_EQ(catalog.size(), kMaxCatalogEntries);
    EXPECT_EQ(catalog.back().id, "m9999");

    // The same rule applies to the files of one entry, with the call still succeeding.
    const auto files = [](std::size_t count) {
        json list = json::array();
        for (std::size_t i = 0; i < count; ++i)
            list.push_back({{"path", "f" + std::to_string(i)}});
        // The JSON library reads a brace list of key and value pairs as an object and other lists
        // as arrays, so the extra pair of braces makes "mods" an array with one object.
        return json{{"mods", {{{"id", "a"}, {"files", list}}}}}.dump();
    };
    ASSERT_TRUE(read_mod_catalog(files(kMaxCatalogFiles), catalog, error));
    EXPECT_EQ(catalog.at(0).files.size(), kMaxCatalogFiles);
    ASSERT_TRUE(read_mod_catalog(files(kMaxCatalogFiles + 1), catalog, error));
    EXPECT_EQ(catalog.at(0).files.size(), kMaxCatalogFiles);

    const std::string long_name(kMaxModNameBytes, 'n');
    // Built from one-letter folders so that only the total length is put to the test and no single
    // name is long. The loop stops at the limit or one byte short of it, and the resize fills that
    // last byte with "e".
    std::string long_path;
    while (long_path.size() + 2 <= kMaxModPathBytes)
        long_path += "d/";
    long_path.resize(kMaxModPathBytes, 'e');
    // Of the five files two survive: the path and the name exactly at their limits. One byte more,
    // or a NUL inside, drops that file alone. A NUL in an entry's id or folder drops the whole
    // entry, which leaves "a" and "d".
    const json kept = {{"mods",
                        {{{"id", "a"},
                          {"files",
                           {{{"path", long_path}},
                            {{"path", long_path + "e"}},
                            {{"path", "x/" + long_name}},
                            {{"path", "x/" + long_name + "n"}},
                            {{"path", std::string("nul\0byte", 8)}}}}},
                         {{"id", std::string("a\0b", 3)}},
                         {{"id", "c"}, {"folder", std::string("f\0", 2)}},
                         {{"id", "d"}}}}};
    ASSERT_TRUE(read_mod_catalog(kept.dump(), catalog, error)) << error;
    // Asserted before indexing, as the checks below would read past the end of a shorter list.
    ASSERT_EQ(catalog.size(), 2u);
    EXPECT_EQ(catalog[1].id, "d");
    ASSERT_EQ(catalog[0].files.size(), 2u);
    EXPECT_EQ(catalog[0].files[0].path, long_path);
    EXPECT_EQ(catalog[0].files[1].path, "x/" + long_name);
}

} // namespace
