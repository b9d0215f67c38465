/*
 * Runs the two manifest writers on real files in temporary folders. write_family_manifest puts a
 * header line and the entries into manifest/<family>.sexp, and write_joined_manifest then gathers
 * those files, in byte order of their paths, into manifest.sexp beside the folder. The tests
 * compare whole file contents, so a stray or missing byte fails them. The failure tests put
 * folders, links or a pipe in the way and check that the writer reports false and that no regular
 * manifest.sexp appears.
 */
#include "setup/first_run/manifest_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "setup/first_run/first_run_setup.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kJoinedHeader =
    ";; every family's manifest/<family>.sexp joined (gs_extract, docs/assets.md)\n";

std::string family_header(const std::string& family)
{
    return ";; " + family + ": written by gs_extract (tools/extract), see docs/assets.md\n";
}

// Sets only out_dir and leaves the other members at their defaults, so the writers must get by
// with the folder alone.
ExtractContext manifest_context(const qt_test::TempDir& dir)
{
    ExtractContext context;
    context.out_dir = dir.path().string();
    return context;
}

} // namespace

TEST(FamilyManifestFile, HeaderThenOneLinePerEntry)
{
    struct Case {
        const char* name;
        std::vector<std::string> entries;
        const char* file;
    };
    // Entries go out unchanged, with one line feed after each: "(a\n b)" keeps its inner break,
    // and the empty entry leaves a blank line.
    const Case cases[] = {
        {"empty", {}, ";; empty: written by gs_extract (tools/extract), see docs/assets.md\n"},
        {"two",
         {"(table (file \"tables/a.sexp\"))", "(texture-set (asset 7))"},
         ";; two: written by gs_extract (tools/extract), see docs/assets.md\n"
         "(table (file \"tables/a.sexp\"))\n(texture-set (asset 7))\n"},
        {"line-feed",
         {"(a\n b)", ""},
         ";; line-feed: written by gs_extract (tools/extract), see docs/assets.md\n(a\n b)\n\n"},
    };
    for (const Case& c : cases) {
        // Each case gets a new folder without a manifest folder in it, so the writer has to make
        // that too.
        qt_test::TempDir dir;
        FamilyManifest manifest{c.name, c.entries};
        EXPECT_TRUE(write_family_manifest(manifest_context(dir), manifest)) << c.name;
        EXPECT_EQ(qt_test::read_file(dir / "manifest" / (std::string(c.name) + ".sexp")), c.file) << c.name;
    }
}

TEST(FamilyManifestFile, ARunAgainRewritesTheFileFromScratch)
{
    qt_test::TempDir dir;
    FamilyManifest manifest{"nav", {"(nav-graph (asset 1))", "(nav-graph (asset 2))"}};
    ASSERT_TRUE(write_family_manifest(manifest_context(dir), manifest));
    // The second text is shorter than the first: appending, or writing over the old bytes without
    // truncating, would leave the "(asset 2)" line behind.
    manifest.entries.pop_back();
    ASSERT_TRUE(write_family_manifest(manifest_context(dir), manifest));
    EXPECT_EQ(qt_test::read_file(dir / "manifest/nav.sexp"),
              family_header("nav") + "(nav-graph (asset 1))\n");
}

TEST(FamilyManifestFile, AFullDiskOrAFolderInTheWayFails)
{
    qt_test::TempDir dir;
    fs::create_directories(dir / "manifest/ui.sexp");
    // /dev/full can be opened for writing but refuses the data with "no space left", so the
    // failure comes after a successful open.
    fs::create_symlink("/dev/full", dir / "manifest/text.sexp");
    EXPECT_FALSE(write_family_manifest(manifest_context(dir), FamilyManifest{"ui", {"(x)"}}));
    // Only the final flush meets the full disk.
    EXPECT_FALSE(write_family_manifest(manifest_context(dir), FamilyManifest{"text", {"(x)"}}));
    // A manifest folder that can't be made is a file that can't be opened.
    qt_test::TempDir blocked;
    qt_test::write_file(blocked / "manifest", "a file");
    EXPECT_FALSE(write_family_manifest(manifest_context(blocked), FamilyManifest{"ui", {}}));
}

TEST(JoinedManifest, EveryFamilyFileInPathOrderAfterTheHeader)
{
    qt_test::TempDir dir;
    // Names whose byte order differs from a case-blind or locale order; one from an earlier
    // run that no family of this run wrote.
    const std::vector<std::string> families = {"stages", "stage-props",       "Zeta",   "audio",
                                               "ui",     "stage_x",           "a.b",    "10",
                                               "9",      "\xc3\xa9t\xc3\xa9", "old-run"};
    // Each body is the family's own name in brackets, which shows in the joined text which file
    // landed where.
    for (const std::string& family : families) {
        ASSERT_TRUE(
            write_family_manifest(manifest_context(dir), FamilyManifest{family, {"(" + family + ")"}}));
    }
    // Only a name ending in exactly ".sexp" is joined; these four differ by extension, by case, by
    // a further suffix and by one extra letter.
    qt_test::write_file(dir / "manifest/notes.txt", "not joined\n");
    qt_test::write_file(dir / "manifest/x.SEXP", "not joined\n");
    qt_test::write_file(dir / "manifest/x.sexp.bak", "not joined\n");
    qt_test::write_file(dir / "manifest/x.sexpx", "not joined\n");

    // The order from Python's sorted() of the names' bytes.
    std::string command =
        "'" QT_DISC_PYTHON "' -c 'import os,sys; [sys.stdout.buffer.write(n + b\"\\n\") for n in "
        "sorted(os.fsencode(a) for a in sys.argv[1:])]'";
    // The names are sorted without their extension. That gives the same order as the file names
    // because none of these names is the start of another.
    for (const std::string& family : families) {
        command += " '" + family + "'";
    }
    int status = 0;
    const std::string sorted = disc_test::command_output(command, status);
    ASSERT_EQ(status, 0);
    // Sorted by unsigned bytes the names run 10, 9, Zeta, a.b, audio and so on, with the one
    // starting at 0xc3 last; a signed comparison would put that one first.
    std::string expected = kJoinedHeader;
    // The walk needs a line feed after the last name too: without it find gives npos, and end + 1
    // wraps round to 0.
    for (std::size_t at = 0; at < sorted.size();) {
        const std::size_t end = sorted.find('\n', at);
        const std::string family = sorted.substr(at, end - at);
        expected += family_header(family) + "(" + family + ")\n";
        at = end + 1;
    }
    ASSERT_TRUE(write_joined_manifest(manifest_context(dir)));
    EXPECT_EQ(qt_test::read_file(dir / "manifest.sexp"), expected);
    // Checks the expected text itself: '-' (0x2d) sorts before 's' (0x73), so stage-props comes
    // ahead of stages.
    EXPECT_LT(expected.find("stage-props"), expected.find(";; stages"));
}

TEST(JoinedManifest, WithoutAManifestFolderOnlyTheHeader)
{
    qt_test::TempDir dir;
    // A missing folder counts as no families, not as a failure.
    ASSERT_TRUE(write_joined_manifest(manifest_context(dir)));
    EXPECT_EQ(qt_test::read_file(dir / "manifest.sexp"), kJoinedHeader);
}

TEST(JoinedManifest, AnUnreadableFamilyFileFailsAndLeavesNoManifest)
{
    // Each kind stands at x.sexp, which sorts after the readable audio.sexp, so the join meets the
    // bad file when it already has a good one.
    const char* kinds[] = {"folder", "full", "dangling", "fifo", "huge"};
    for (const std::string kind : kinds) {
        qt_test::TempDir dir;
        qt_test::write_file(dir / "manifest/audio.sexp", family_header("audio"));
        if (kind == "folder") {
            fs::create_directories(dir / "manifest/x.sexp");
        } else if (kind == "full") {
            // A device would read without end.
            fs::create_symlink("/dev/full", dir / "manifest/x.sexp");
        } else if (kind == "fifo") {
            // Nobody writes it: an open that waited would never return.
            ASSERT_EQ(::mkfifo((dir / "manifest/x.sexp").c_str(), 0600), 0);
        } else if (kind == "huge") {
            // Growing the file only sets its size, 8 GiB of zeros after the bracket, which takes
            // next to no disk space where sparse files are supported. The ull keeps the shift in
            // 64 bits.
            qt_test::write_file(dir / "manifest/x.sexp", "(");
            fs::resize_file(dir / "manifest/x.sexp", 8ull << 30);
        } else {
            // The dangling case: the folder lists the name, but the link's target doesn't exist.
            fs::create_symlink(dir / "gone", dir / "manifest/x.sexp");
        }
        EXPECT_FALSE(write_joined_manifest(manifest_context(dir))) << kind;
        EXPECT_FALSE(fs::exists(dir / "manifest.sexp")) << kind;
        EXPECT_FALSE(game_data_present(dir.path().string())) << kind;
    }
}

TEST(JoinedManifest, AJoinStoppedBeforeItsRenameLeavesNoManifest)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "manifest/audio.sexp", family_header("audio"));
    // The rename onto a folder that isn't empty fails: the joined text never shows at the path.
    qt_test::write_file(dir / "manifest.sexp/inside", "");
    EXPECT_FALSE(write_joined_manifest(manifest_context(dir)));
    // The folder made above still stands at this path, so a plain exists() would be true here.
    EXPECT_FALSE(fs::is_regular_file(dir / "manifest.sexp"));
    EXPECT_FALSE(game_data_present(dir.path().string()));
    // No temporary is left behind either.
    int entries = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        // The comparison adds 1 for a name that is neither of the two expected ones.
        entries += entry.path().filename() != "manifest" && entry.path().filename() != "manifest.sexp";
    }
    EXPECT_EQ(entries, 0);
}

TEST(JoinedManifest, AnEarlierJoinIsReplacedWhole)
{
    qt_test::TempDir dir;
    // The old file is longer than the new text, so any part of it that survived would show.
    qt_test::write_file(dir / "manifest.sexp", std::string(10000, 'x'));
    qt_test::write_file(dir / "manifest/ui.sexp", family_header("ui") + "(ui)\n");
    ASSERT_TRUE(write_joined_manifest(manifest_context(dir)));
    EXPECT_EQ(qt_test::read_file(dir / "manifest.sexp"),
              std::string(kJoinedHeader) + family_header("ui") + "(ui)\n");
}
