/*
 * Runs install, uninstall, required-mod selection and load-time recovery against real folders and
 * a local mod server. The fixture's context holds a mods state on data()/mods, while downloads are
 * staged under data()/cache/mod_install. A typical test publishes files with serve_mod, passes the
 * returned entry and the server's url to install_mod, then checks the message, the mods folder,
 * the staging folder and the paths the server saw. Ownership runs through many of them: a folder
 * counts as the catalog's when it holds the marker file, and a folder without it must be left
 * alone.
 */
#include "brindle/mods/mod_install.h"

#include <gtest/gtest.h>

#include <chrono>

#include <sys/stat.h>

#include "brindle/core/brindle_context.h"
#include "brindle/mods/load_mods.h"
#include "brindle/mods/mod_server_fixture.h"
#include "brindle/mods/mod_test_files.h"
#include "brindle/mods/mods_state.h"
#include "brindle/net/http_exchange.h"
#include "brindle/support/data_folder.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using mods_test::ModServer;
using mods_test::serve_mod;

// Makes repeatable bytes that cover all 256 values, so NULs and line breaks are among them once
// count is large enough. The i >> 8 term shifts each block of 256, so a block written twice or out
// of place shows up.
std::string binary_bytes(std::size_t count, unsigned seed)
{
    std::string bytes(count, '\0');
    // With seed 1, byte 0 is 7; byte 256 is 8, because 256 * 131 is 0 modulo 256 and i >> 8 adds
    // 1.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    return bytes;
}

// A framework data folder with a mods state on its mods folder and a mod server.
class ModInstall : public brindle_test::DataFolderTest {
protected:
    // The base set-up runs first because mods() is built on data(). Creating the mods state does
    // not create the folder: RefusedNamesAndPathsTouchNothing relies on mods() still being absent.
    void SetUp() override
    {
        DataFolderTest::SetUp();
        qt_test::clear_proxy_variables();
        mods_state_create(context, mods().string());
    }
    fs::path mods() const { return data() / "mods"; }
    // Staging lies outside the mods folder, so the final move is a rename between two trees and
    // fails when they are on different file systems.
    fs::path staging_root() const { return data() / "cache" / "mod_install"; }
    // diff -r of the served tree of id against its install folder (its marker left out);
    // empty when equal.
    std::string diff(const fs::path& served, const std::string& folder)
    {
        // diff exits with 0 only for equal trees, and echo then prints, so equality reads as
        // "same" and a newline. A diff that could not run prints no such line, which a check for
        // empty output would miss.
        return mods_test::run_command("diff -r -x " + std::string(kModInstallMarker) + " " +
                                      mods_test::shell_quote(served.string()) + " " +
                                      mods_test::shell_quote((mods() / folder).string()) + " && echo same");
    }
    std::string sums(const fs::path& folder)
    {
        // The cd makes the listed names relative, so two roots can be compared. The NUL-separated
        // pipeline carries names with spaces such as "a b.png", and the sort removes the influence
        // of directory order.
        return mods_test::run_command("cd " + mods_test::shell_quote(folder.string()) +
                                      " && find . -type f ! -name " + std::string(kModInstallMarker) +
                                      " -print0 | sort -z | xargs -0 sha256sum");
    }
    // A staging root that was never created counts as empty. It has to be tested first, as
    // fs::is_empty throws on a missing path.
    bool staging_empty() const { return !fs::exists(staging_root()) || fs::is_empty(staging_root()); }

    // GoogleTest builds a new fixture for each test, so tests do not share this, but the rows of a
    // loop inside one test do.
    BrindleContext context;
};

TEST_F(ModInstall, ServedTreeArrivesWholeWithNoExecuteBits)
{
    ModServer server(nlohmann::json{{"requests", 4}});
    // The files cover a body of 300000 bytes two folders deep, a name that needs encoding in the
    // URL, and a file with no bytes at all.
    const ModCatalogEntry entry = serve_mod(server.tree(), "tree",
                                            {{"manifest.json", R"({"id":"tree","version":"1.0.0"})"},
                                             {"graphics/ui/big.bin", binary_bytes(300000, 1)},
                                             {"graphics/a b.png", binary_bytes(70, 2)},
                                             {"empty.txt", ""}});
    // A successful install must leave the caller's error text as it was, hence a value that can be
    // recognised afterwards.
    std::string error = "untouched";
    ASSERT_TRUE(install_mod(context, server.url(), entry, error)) << error;
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(diff(server.tree() / "tree", "tree"), "same\n");
    EXPECT_EQ(qt_test::read_file(mods() / "tree" / kModInstallMarker), "tree\n");
    // diff follows symbolic links, whereas find -type f leaves them out, so a link put in place of
    // a file would pass the first comparison and fail this one.
    EXPECT_EQ(sums(server.tree() / "tree"), sums(mods() / "tree"));
    for (const fs::directory_entry& item : fs::recursive_directory_iterator(mods() / "tree")) {
        struct stat info {};
        // lstat describes the item itself; stat would follow a link and report on its target.
        ASSERT_EQ(lstat(item.path().c_str(), &info), 0);
        if (S_ISREG(info.st_mode)) {
            // 0111 is the execute bit of owner, group and others together, so one of them being
            // set is enough to fail.
            EXPECT_EQ(info.st_mode & 0111, 0u) << item.path();
        }
    }
    EXPECT_TRUE(staging_empty());
    // Files are requested one after another in the entry's order, with the space sent as %20 and
    // the slashes kept.
    EXPECT_EQ(
        server.request_paths(),
        (std::vector<std::string>{"/mods/files/tree/manifest.json", "/mods/files/tree/graphics/ui/big.bin",
                                  "/mods/files/tree/graphics/a%20b.png", "/mods/files/tree/empty.txt"}));
    // The refresh ran: the mods were loaded (writing the enabled list).
    ASSERT_EQ(mods_state(context)->mods.size(), 1u);
    EXPECT_EQ(mods_state(context)->mods[0].id, "tree");
    EXPECT_TRUE(fs::exists(data() / "mods_enabled.lisp"));
}

TEST_F(ModInstall, AnEmptyFolderNameMeansTheIdAndNoFilesMeansAnEmptyFolder)
{
    ModServer server(nlohmann::json{{"requests", 1}});
    ModCatalogEntry entry = serve_mod(server.tree(), "named", {{"f.txt", "x"}});
    // With no folder given, both install_mod and mod_install_dir must fall back to the id,
    // "named".
    entry.folder.clear();
    std::string error;
    ASSERT_TRUE(install_mod(context, server.url(), entry, error)) << error;
    EXPECT_EQ(mod_install_dir(context, entry), mods() / "named");
    EXPECT_EQ(qt_test::read_file(mods() / "named" / "f.txt"), "x");

    entry.id = "bare";
    entry.folder = "bare";
    // The server was set up for one request, which f.txt has used. An entry without files must
    // therefore install without asking for anything.
    entry.files.clear();
    ASSERT_TRUE(install_mod(context, server.url(), entry, error)) << error;
    EXPECT_TRUE(fs::is_directory(mods() / "bare"));
    // Even an empty mod gets its marker; without it a later uninstall would take the folder for
    // the user's own.
    EXPECT_EQ(names_in(mods() / "bare"), std::vector<std::string>{kModInstallMarker});
    EXPECT_TRUE(fs::exists(data() / "mods_enabled.lisp"));
}

TEST_F(ModInstall, RefusedNamesAndPathsTouchNothing)
{
    // Each row has one bad part. Rows about the folder use the path "f", which the loop uses to
    // tell them from rows about a path.
    struct Case {
        std::string folder;
        std::string path;
        std::string error;
    };
    // The message for this name shows 80 letters and three dots, so a long name is cut before it
    // reaches the error text.
    const std::string long_name(256, 'n');
    // Strings with a NUL inside are built with an explicit length, since the constructor taking a
    // plain literal would stop at "a".
    const Case cases[] = {
        {".", "f", "Refused mod folder name: ."},
        {"..", "f", "Refused mod folder name: .."},
        {".hidden", "f", "Refused mod folder name: .hidden"},
        {".m.replaced", "f", "Refused mod folder name: .m.replaced"},
        {"a/b", "f", "Refused mod folder name: a/b"},
        {std::string("a\0b", 3), "f", "Refused mod folder name: " + std::string("a\0b", 3)},
        {long_name, "f", "Refused mod folder name: " + std::string(80, 'n') + "..."},
        {"ok", "/etc/passwd", "Refused file path: /etc/passwd"},
        {"ok", "../x", "Refused file path: ../x"},
        {"ok", "a/../../x", "Refused file path: a/../../x"},
        {"ok", "..", "Refused file path: .."},
        {"ok", std::string("a\0b", 3), "Refused file path: " + std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ModCatalogEntry entry;
        entry.id = "id";
        entry.folder = c.folder;
        // A good file stands before the bad one. All paths must be checked before the first
        // download: otherwise "first" would be requested from an address where no server is
        // expected, and the message would be about the download.
        entry.files = {{"first", 0}, {c.path, 0}};
        std::string error;
        EXPECT_FALSE(install_mod(context, "http://127.0.0.1:1", entry, error));
        EXPECT_EQ(error, c.error);
        // uninstall_mod has to refuse the same folder names with the same words. Rows with a bad
        // file path are not put to it.
        if (c.path == "f") {
            EXPECT_FALSE(uninstall_mod(context, entry, error));
            EXPECT_EQ(error, c.error);
        }
        EXPECT_FALSE(fs::exists(mods()));
        EXPECT_FALSE(fs::exists(staging_root()));
    }
    // A default entry has an empty id, which install and uninstall each refuse in their own words.
    ModCatalogEntry entry;
    std::string error;
    EXPECT_FALSE(install_mod(context, "http://127.0.0.1:1", entry, error));
    EXPECT_EQ(error, "Catalog entry missing id");
    EXPECT_FALSE(uninstall_mod(context, entry, error));
    EXPECT_EQ(error, "Missing mod id");
    // With an id in place, the next refusal is the address: plain http is accepted for this
    // machine only.
    entry.id = "x";
    EXPECT_FALSE(install_mod(context, "http://mods.example.org", entry, error));
    EXPECT_EQ(error, "Only https:// URLs are supported (http:// on this machine only)");
}

TEST_F(ModInstall, AFailedDownloadLeavesTheOldInstallAndNoStaging)
{
    // The first pass has nothing installed and the second has an older install, so both "still
    // absent" and "still the old files" are checked.
    for (const bool reinstall : {false, true}) {
        SCOPED_TRACE(reinstall);
        ModServer server(nlohmann::json{{"requests", 2}});
        ModCatalogEntry entry = serve_mod(server.tree(), "m", {{"one", "1"}, {"two", "2"}, {"three", "3"}});
        // The entry was made while the file existed, so it still lists "two" and the server
        // answers 404 for it.
        fs::remove(server.tree() / "m" / "two");
        fs::remove_all(mods());
        if (reinstall) {
            // The marker matters here: without it the install would be refused as replacing a
            // user's folder, and the download failure would never be reached.
            qt_test::write_file(mods() / "m" / "old.txt", "old");
            qt_test::write_file(mods() / "m" / kModInstallMarker, "m\n");
        }
        std::string error;
        EXPECT_FALSE(install_mod(context, server.url(), entry, error));
        EXPECT_EQ(error, "Download failed (404) for two");
        // The failure on "two" ends the install, so "three" is not requested.
        EXPECT_EQ(server.request_paths(),
                  (std::vector<std::string>{"/mods/files/m/one", "/mods/files/m/two"}));
        EXPECT_EQ(fs::exists(mods() / "m"), reinstall);
        if (reinstall) {
            EXPECT_EQ(names_in(mods() / "m"), (std::vector<std::string>{kModInstallMarker, "old.txt"}));
        }
        EXPECT_TRUE(staging_empty());
        EXPECT_FALSE(fs::exists(data() / "mods_enabled.lisp")); // no refresh
    }
}

TEST_F(ModInstall, AModsFolderOnAnotherFileSystemKeepsTheOldInstall)
{
    struct stat data_info {};
    struct stat shm_info {};
    fs::create_directories(data());
    // A rename cannot cross file systems, and st_dev tells them apart. If both paths are on one
    // device the failure cannot be provoked, so the test is skipped. The data folder is created
    // beforehand because stat fails on a missing path.
    if (stat(data().c_str(), &data_info) != 0 || stat("/dev/shm", &shm_info) != 0 ||
        data_info.st_dev == shm_info.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    // mkdtemp writes the final name over the X letters, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/dev/shm/qt-mods-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path elsewhere = name;
    // Points the same context at the new folder, while staging stays under data(); that puts the
    // two on different devices.
    mods_state_create(context, elsewhere.string());
    qt_test::write_file(elsewhere / "m" / "old.txt", "old");
    qt_test::write_file(elsewhere / "m" / kModInstallMarker, "m\n");
    ModServer server(nlohmann::json{{"requests", 1}});
    const ModCatalogEntry entry = serve_mod(server.tree(), "m", {{"new.txt", "new"}});
    std::string error;
    EXPECT_FALSE(install_mod(context, server.url(), entry, error));
    EXPECT_EQ(error, "Failed to move mod into place: " + (elsewhere / "m").string());
    // The old install is back under its own name and no set-aside ".m.replaced" is left beside it.
    EXPECT_EQ(names_in(elsewhere), std::vector<std::string>{"m"});
    EXPECT_EQ(names_in(elsewhere / "m"), (std::vector<std::string>{kModInstallMarker, "old.txt"}));
    EXPECT_TRUE(staging_empty());
    // This folder is outside the data folder, so it is removed by hand. The checks since its
    // creation are EXPECTs, which carry on after a failure; a failed ASSERT would return before
    // reaching this line.
    fs::remove_all(elsewhere);
}

TEST_F(ModInstall, AReinstallDropsFilesTheNewEntryNoLongerLists)
{
    // Two requests for the first install and one for the second.
    ModServer server(nlohmann::json{{"requests", 3}});
    ModCatalogEntry entry = serve_mod(server.tree(), "m", {{"keep", "k"}, {"sub/drop", "d"}});
    std::string error;
    ASSERT_TRUE(install_mod(context, server.url(), entry, error)) << error;
    // Takes sub/drop off the entry while the server still has it. The new install replaces the
    // whole folder instead of merging into it, so the file and its "sub" folder both disappear.
    entry.files.pop_back();
    ASSERT_TRUE(install_mod(context, server.url(), entry, error)) << error;
    EXPECT_EQ(names_in(mods() / "m"), (std::vector<std::string>{kModInstallMarker, "keep"}));
    EXPECT_EQ(names_in(mods()), std::vector<std::string>{"m"}); // nothing set aside remains
    EXPECT_TRUE(staging_empty());
}

TEST_F(ModInstall, SizesAreCheckedAgainstTheAnnouncedOnesAndTheBounds)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::int64_t announce_delta; // added to the first file's announced size; 0 keeps it
        bool announce_zero;
        std::string error; // empty: installs
    };
    // The first number bounds one file, the second the whole mod. 800 + 700 = 1500 passes; 800 +
    // 701 = 1501 does not, and the message names "b", the file that goes over.
    const ModInstallLimits limits{1000, 1500};
    const Case cases[] = {
        {"exact", {{"a", std::string(1000, 'a')}}, 0, false, ""},
        {"one byte longer than announced", {{"a", "12345"}}, -1, false, "Download size mismatch for a"},
        {"one byte shorter than announced", {{"a", "12345"}}, 1, false, "Download size mismatch for a"},
        {"nothing announced", {{"a", "12345"}}, 0, true, ""},
        {"a file one past its bound", {{"a", std::string(1001, 'a')}}, 0, true, "Download too large for a"},
        {"a mod at its bound", {{"a", std::string(800, 'a')}, {"b", std::string(700, 'b')}}, 0, false, ""},
        {"a mod one past its bound",
         {{"a", std::string(800, 'a')}, {"b", std::string(701, 'b')}},
         0,
         false,
         "Download too large for b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that installs leaves "m" behind, which would spoil the check for an absent folder
        // in the next failing row.
        fs::remove_all(mods());
        ModServer server(nlohmann::json{{"requests", c.files.size()}});
        ModCatalogEntry entry = serve_mod(server.tree(), "m", c.files);
        // An announced size of 0 means "not stated": no comparison is made and only the bounds
        // apply. Otherwise a delta of -1 announces 4 for the five bytes of "12345", and the sizes
        // no longer match.
        entry.files[0].size_bytes = c.announce_zero ? 0 : entry.files[0].size_bytes + c.announce_delta;
        std::string error;
        EXPECT_EQ(install_mod_within(context, server.url(), entry, limits, error), c.error.empty());
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(fs::exists(mods() / "m"), c.error.empty());
        EXPECT_TRUE(staging_empty());
    }
}

TEST_F(ModInstall, ABodyWithoutALengthStopsAtTheBound)
{
    ModServer server(
        nlohmann::json{{"requests", 1}, {"routes", {{"/mods/files/m/big", {{"stream", 8 * 1024 * 1024}}}}}});
    ModCatalogEntry entry;
    entry.id = entry.folder = "m";
    // With 0 announced here and no length from the server, counting the bytes as they arrive is
    // what can stop the 8 MiB stream at the 1 MiB file bound.
    entry.files = {{"big", 0}};
    std::string error;
    EXPECT_FALSE(
        install_mod_within(context, server.url(), entry, ModInstallLimits{1024 * 1024, 2048 * 1024}, error));
    EXPECT_EQ(error, "Download too large for big");
    EXPECT_TRUE(staging_empty());
    EXPECT_FALSE(fs::exists(mods() / "m"));
}

TEST_F(ModInstall, AStreamedBodyIsCutWithin64KibOfItsBound)
{
    // 3145851 bytes. The odd 123 keeps the bound off any round block size, so it falls inside a
    // block of received data.
    constexpr std::size_t kBound = 3 * 1024 * 1024 + 123;
    ModServer server(
        nlohmann::json{{"requests", 1}, {"routes", {{"/stream", {{"stream", 16 * 1024 * 1024}}}}}});
    HttpRequest request;
    request.url = server.url() + "/stream";
    request.max_body_bytes = kBound;
    std::size_t received = 0;
    // The sink accepts everything it is given, so the cut must come from max_body_bytes and not
    // from the sink.
    request.sink = [&received](long status, const char*, std::size_t size) {
        EXPECT_EQ(status, 200);
        received += size;
        return true;
    };
    HttpReply reply;
    std::string reason;
    EXPECT_FALSE(http_exchange(request, reply, reason));
    EXPECT_TRUE(reply.too_large);
    // Bytes handed to a sink are not collected in the reply as well.
    EXPECT_TRUE(reply.body.empty());
    // The sink must never see more than the bound, yet must have had at least 3145851 - 65536 =
    // 3080315 bytes by the time of the cut.
    EXPECT_LE(received, kBound);
    EXPECT_GE(received + 64 * 1024, kBound);
}

TEST_F(ModInstall, UninstallRemovesTheFolderAndReportsOneNeverInstalled)
{
    ModCatalogEntry entry;
    entry.id = entry.folder = "gone";
    std::string error;
    EXPECT_FALSE(uninstall_mod(context, entry, error));
    EXPECT_EQ(error, "Mod not installed: " + (mods() / "gone").string());
    EXPECT_FALSE(fs::exists(data() / "mods_enabled.lisp")); // no refresh

    // A folder the catalog did not install is the user's: neither replaced nor removed.
    qt_test::write_file(mods() / "gone" / "sub" / "f", "x");
    qt_test::write_file(mods() / "other" / "f", "y");
    EXPECT_FALSE(uninstall_mod(context, entry, error));
    EXPECT_EQ(error, "Refused to remove a mod the catalog did not install: " + (mods() / "gone").string());
    // No server is expected at this address; getting the refusal shows that ownership is checked
    // before any request.
    EXPECT_FALSE(install_mod(context, "http://127.0.0.1:1", entry, error));
    EXPECT_EQ(error, "Refused to replace a mod the catalog did not install: " + (mods() / "gone").string());
    EXPECT_EQ(qt_test::read_file(mods() / "gone" / "sub" / "f"), "x");
    // The marker alone turns the same folder into one the catalog may remove. The uninstall then
    // takes the whole tree, including sub/f, which the entry does not list.
    qt_test::write_file(mods() / "gone" / kModInstallMarker, "gone\n");
    error = "untouched";
    ASSERT_TRUE(uninstall_mod(context, entry, error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(names_in(mods()), std::vector<std::string>{"other"});
    EXPECT_TRUE(fs::exists(data() / "mods_enabled.lisp"));
    ASSERT_EQ(mods_state(context)->mods.size(), 1u);
    // "other" has no manifest, so it is loaded with its folder name as the id.
    EXPECT_EQ(mods_state(context)->mods[0].id, "other");
}

TEST_F(ModInstall, RequiredModsWithTheDisabledScriptHost)
{
    ModServer server(nlohmann::json{{"requests", 4}});
    const ModCatalogEntry a =
        serve_mod(server.tree(), "a", {{"manifest.json", R"({"id":"a","version":"1.0.0"})"}});
    server.set_catalog({a});
    // Unlike install_mod, apply_required_mods clears the error on success, even with an empty list
    // of required mods.
    std::string error = "stale";
    ASSERT_TRUE(apply_required_mods(context, server.url(), {}, error));
    EXPECT_EQ(error, "");
    // The empty id is passed over, and "zz" is the one reported.
    EXPECT_FALSE(apply_required_mods(context, server.url(), {"", "zz"}, error));
    EXPECT_EQ(error, "Required mod missing from catalog: zz");

    // Put there by hand at the catalog's version, so the install step has nothing to do. The call
    // then gets as far as applying the selection, which is where it fails; naming "a" twice does
    // not change that.
    qt_test::write_file(mods() / "a" / "manifest.json", R"({"id":"a","version":"1.0.0"})");
    EXPECT_FALSE(apply_required_mods(context, server.url(), {"a", "a"}, error));
    EXPECT_EQ(error, "Failed to apply required mod selection");
    // Installed at the catalog's version: nothing was downloaded.
    EXPECT_EQ(server.request_paths(),
              (std::vector<std::string>{"/mods/catalog", "/mods/catalog", "/mods/catalog"}));
}

TEST_F(ModInstall, AnInstallCutOffAtEitherRenameIsSettledAtTheNextLoad)
{
    // The folder set aside, as the first rename leaves it, and the new one, as the second does.
    const auto old_install = [this] {
        qt_test::write_file(mods() / ".m.replaced" / "manifest.json", R"({"id":"m","version":"1"})");
        // The marker shows that the set-aside folder came from an install. ADotFolderIsNeverAMod
        // covers the same name without it.
        qt_test::write_file(mods() / ".m.replaced" / kModInstallMarker, "m\n");
    };
    // The two folders carry different versions, so the version that loads tells which of them
    // survived: "1" is the one set aside, "2" the new one.
    struct Case {
        const char* name;
        bool new_in_place;
        const char* version; // of the mod that loads
    };
    const Case cases[] = {{"between the renames: rolled back", false, "1"},
                          {"after the second rename: finished", true, "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mods());
        old_install();
        if (c.new_in_place) {
            qt_test::write_file(mods() / "m" / "manifest.json", R"({"id":"m","version":"2"})");
            qt_test::write_file(mods() / "m" / kModInstallMarker, "m\n");
        }
        // Recovery is part of loading; no install call is needed. Either way a single folder named
        // "m" must remain.
        load_mods(context);
        EXPECT_EQ(names_in(mods()), std::vector<std::string>{"m"});
        ASSERT_EQ(mods_state(context)->mods.size(), 1u);
        EXPECT_EQ(mods_state(context)->mods[0].id, "m");
        EXPECT_EQ(mods_state(context)->mods[0].version, c.version);
    }
}

TEST_F(ModInstall, ADotFolderIsNeverAMod)
{
    // One of the user's own, without the marker, is left as it is.
    qt_test::write_file(mods() / ".m.replaced" / "manifest.json", R"({"id":"hidden","version":"1"})");
    // The ids in these manifests have no leading dot, so it is the folder's name that keeps a mod
    // from loading.
    qt_test::write_file(mods() / ".other" / "manifest.json", R"({"id":"other","version":"1"})");
    qt_test::write_file(mods() / "shown" / "manifest.json", R"({"id":"shown","version":"1"})");
    load_mods(context);
    ASSERT_EQ(mods_state(context)->mods.size(), 1u);
    EXPECT_EQ(mods_state(context)->mods[0].id, "shown");
    EXPECT_EQ(names_in(mods()), (std::vector<std::string>{".m.replaced", ".other", "shown"}));
}

TEST_F(ModInstall, ATricklingDownloadEndsWithinItsBoundAndChangesNothing)
{
    qt_test::write_file(mods() / "m" / "old.txt", "old");
    qt_test::write_file(mods() / "m" / kModInstallMarker, "m\n");
    ModServer server(nlohmann::json{
        {"requests", 1},
        {"routes", {{"/mods/files/m/slow", {{"trickle", {{"bytes", 4}, {"every", 1}, {"for", 15}}}}}}}});
    ModCatalogEntry entry;
    entry.id = entry.folder = "m";
    entry.files = {{"slow", 4096}};
    // Fields not set below keep their defaults, among them the size bounds.
    ModInstallLimits limits;
    limits.base_seconds = 2;
    limits.min_bytes_per_second = 4096; // one more second for the file's size
    limits.cap_seconds = 60;
    // 2 seconds of base plus 4096 / 4096 = 1 second for the size gives 3, well under the cap of
    // 60.
    EXPECT_EQ(mod_download_seconds(entry.files[0], limits), 3);
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_FALSE(install_mod_within(context, server.url(), entry, limits, error));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(error, "Download timed out (the mod server is too slow) for slow");
    // The lower limit sits a second below the computed 3 and the upper one leaves slack for a busy
    // machine.
    EXPECT_GE(took, std::chrono::seconds(2));
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_EQ(names_in(mods() / "m"), (std::vector<std::string>{kModInstallMarker, "old.txt"}));
    EXPECT_TRUE(staging_empty());
}

TEST(ModDownloadBound, GrowsWithTheSizeUpToItsCap)
{
    const ModInstallLimits limits;
    struct Case {
        std::uint64_t size;
        long seconds;
    };
    // Worked with the defaults: 65535 bytes add nothing to the 15 seconds, as a part of a 64 KiB
    // unit is dropped; 100 units add 100, making 115; 2^40 bytes would add 16777216 and are held
    // at 600.
    const Case cases[] = {
        {0, 15}, {64 * 1024 - 1, 15}, {64 * 1024 * 100, 115}, {std::uint64_t(1) << 40, 600}};
    for (const Case& c : cases) {
        ModCatalogFile file;
        file.size_bytes = c.size;
        EXPECT_EQ(mod_download_seconds(file, limits), c.seconds) << c.size;
    }
}

TEST(ModsGameVersion, EmptyUntilSet)
{
    EXPECT_EQ(mods_game_version(), "");
    set_mods_game_version("1.0");
    EXPECT_EQ(mods_game_version(), "1.0");
    // The version outlives the test, being set through a free function, so it is put back to empty
    // for tests that run later in the same process.
    set_mods_game_version("");
}

} // namespace
