/*
 * Drives run_extract over family tables and checks the progress record, the timing lines, the
 * manifest files and the error text it leaves. Most tests replace every family's run with
 * stub_run, which notes the progress it finds in globals and can fail or raise the cancel at a
 * named family. ExtractRunFixture empties those globals when it is built, so a test makes the
 * fixture first and names the failing or cancelling family after. Expected shares come from
 * family_shares.py, run as a separate process.
 */
#include "setup/first_run/run_extract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "extract/families.h"
#include "support/disc_fixture.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// What each stub run saw of the progress record when it started.
struct StubSeen {
    // In a stub's row, base is the value before the family runs. Rows from model_shares hold the
    // value after it, and fill only family, share and base.
    std::string family;
    int row, share, expected, base, done;
};

// Shared by stub_run and the tests, in the order the stubs ran; the fixture's constructor clears
// it together with the two names below.
std::vector<StubSeen> g_stub_seen;
std::string g_stub_fail;   // the family whose stub returns false
std::string g_stub_cancel; // the family whose stub raises the cancel

bool stub_run(GameDisc&, ExtractContext& context, FamilyManifest& manifest)
{
    // The -1s stay when the run has no progress record.
    StubSeen seen{manifest.family, -1, -1, -1, -1, -1};
    if (context.progress != nullptr) {
        const ExtractProgress& p = *context.progress;
        seen = {manifest.family, p.family, p.share, p.expected, p.base, p.done};
        // Raised after the snapshot, and the stub still returns true: stopping is left to
        // run_extract's own look at the flag, not to a failed family.
        if (manifest.family == g_stub_cancel) {
            context.progress->cancel = true;
        }
    }
    g_stub_seen.push_back(seen);
    // Gives each manifest file a body, so a test can tell that the entries of this very run
    // reached the disk.
    manifest.entries.push_back("(stub " + manifest.family + ")");
    return manifest.family != g_stub_fail;
}

// The constant table's names, weights and counts with the stub as every run.
std::vector<ExtractFamily> stub_table()
{
    // The copy keeps the row order, so a row number seen by a stub indexes this table and
    // family_table() alike.
    std::vector<ExtractFamily> table(family_table().begin(), family_table().end());
    for (ExtractFamily& family : table) {
        family.run = stub_run;
    }
    return table;
}

struct ExtractRunFixture {
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    ExtractProgress progress;
    std::string error;
    std::string printed;

    ExtractRunFixture()
    {
        // The data folder isn't made here: a run has to create it, and a test that needs something
        // in its way puts it there first.
        context.out_dir = (dir / "data").string();
        g_stub_seen.clear();
        g_stub_fail.clear();
        g_stub_cancel.clear();
    }

    bool run(const std::vector<std::string>& only, std::span<const ExtractFamily> table,
             bool with_progress = true)
    {
        // Stdout is held only around the call, so each run's timing lines stand alone in printed,
        // and output from the test's own checks isn't swallowed.
        testing::internal::CaptureStdout();
        const bool ok = run_extract(disc, context, only, with_progress ? &progress : nullptr, error, table);
        printed = testing::internal::GetCapturedStdout();
        return ok;
    }
};

// The Python model: name, share and base after it for each chosen family.
std::vector<StubSeen> model_shares(const std::vector<std::string>& only)
{
    // The script is found beside this source file through __FILE__, so the source tree must still
    // be where it was at compile time. The quotes keep a path with spaces in one piece.
    std::string command =
        "'" QT_DISC_PYTHON "' '" + (fs::path(__FILE__).parent_path() / "family_shares.py").string() + "'";
    for (const std::string& name : only) {
        command += " '" + name + "'";
    }
    int status = 0;
    std::istringstream lines(disc_test::command_output(command, status));
    EXPECT_EQ(status, 0);
    std::vector<StubSeen> rows;
    StubSeen row{};
    // Reads triples parted by white space until one is incomplete. A script that fails may thus
    // give a short list, which is why callers compare the number of rows before they index them.
    while (lines >> row.family >> row.share >> row.base) {
        rows.push_back(row);
    }
    return rows;
}

// The family names of the timing lines, and their asked counts.
std::vector<std::pair<std::string, int>> timing_lines(const std::string& printed)
{
    std::vector<std::pair<std::string, int>> lines;
    std::istringstream in(printed);
    for (std::string line; std::getline(in, line);) {
        char name[64];
        double seconds = 0;
        int asked = 0;
        // %63s leaves room for the closing zero in name[64] and stops at a space. "extract:
        // textures in 0.5 s (964 assets asked)" gives textures and 964; fewer than three values
        // read fails the test.
        if (std::sscanf(line.c_str(), "extract: %63s in %lf s (%d assets asked)", name, &seconds, &asked) ==
            3) {
            lines.emplace_back(name, asked);
        } else {
            ADD_FAILURE() << "not a timing line: " << line;
        }
    }
    return lines;
}

} // namespace

TEST(RunExtract, SharesAndBasesFollowThePythonModel)
{
    // An empty list chooses every family. The list's own order doesn't matter, as ui and tables
    // run tables first, and an unknown name is passed over.
    const std::vector<std::vector<std::string>> choices = {
        {}, {"ui", "tables"}, {"scenes"}, {"nav", "textures", "audio", "unknown"}, {"stage-props", "stages"}};
    for (const std::vector<std::string>& only : choices) {
        ExtractRunFixture f;
        const std::vector<ExtractFamily> table = stub_table();
        ASSERT_TRUE(f.run(only, table)) << f.error;
        const std::vector<StubSeen> model = model_shares(only);
        ASSERT_EQ(g_stub_seen.size(), model.size());
        // The stub sees the base before its family and the model gives the one after, so each row
        // is checked against the model's previous row, starting from 0.
        int base_before = 0;
        for (std::size_t i = 0; i < model.size(); ++i) {
            const StubSeen& seen = g_stub_seen[i];
            EXPECT_EQ(seen.family, model[i].family);
            EXPECT_EQ(seen.share, model[i].share) << seen.family;
            EXPECT_EQ(seen.base, base_before) << seen.family;
            EXPECT_EQ(seen.done, 0) << seen.family;
            EXPECT_STREQ(family_name(seen.row), seen.family.c_str());
            // The row is the family's place in the whole table, even when only a few families are
            // chosen.
            EXPECT_EQ(seen.expected, table[static_cast<std::size_t>(seen.row)].expected) << seen.family;
            EXPECT_EQ(qt_test::read_file(f.dir / "data/manifest" / (seen.family + ".sexp")),
                      ";; " + seen.family +
                          ": written by gs_extract (tools/extract), see docs/assets.md\n(stub " +
                          seen.family + ")\n");
            base_before = model[i].base;
        }
        // A finished run ends at exactly 1000 for any choice of families, with nothing left
        // expected.
        EXPECT_EQ(f.progress.base, 1000);
        EXPECT_EQ(f.progress.expected, 0);
        EXPECT_EQ(f.context.progress, &f.progress);
        EXPECT_TRUE(fs::is_regular_file(f.dir / "data/manifest.sexp"));
        EXPECT_EQ(timing_lines(f.printed).size(), model.size());
    }
}

TEST(RunExtract, TheModelHoldsTheTableBases)
{
    // The base after each of the 17 families when all are chosen. The first one alone takes the
    // bar to 821.
    const int bases[] = {821, 823, 826, 828, 829, 830, 831, 834, 835,
                         836, 910, 915, 916, 917, 918, 998, 1000};
    const std::vector<StubSeen> model = model_shares({});
    ASSERT_EQ(model.size(), std::size(bases));
    for (std::size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(model[i].base, bases[i]) << model[i].family;
    }
    const std::vector<StubSeen> two = model_shares({"ui", "tables"});
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].family, "tables");
    // The shares 12 and 987 add up to 999 while the last base is 1000: a base is not simply the
    // sum of the rounded-down shares before it.
    EXPECT_EQ(two[0].share, 12);
    EXPECT_EQ(two[0].base, 12);
    EXPECT_EQ(two[1].share, 987);
    EXPECT_EQ(two[1].base, 1000);
}

TEST(RunExtract, AllPlaceholderFamiliesInTableOrder)
{
    ExtractRunFixture f;
    // Runs the real table on a disc without assets, so each family succeeds and asks for none.
    ASSERT_TRUE(f.run({}, family_table())) << f.error;
    const auto lines = timing_lines(f.printed);
    ASSERT_EQ(lines.size(), 17u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].first, family_name(static_cast<int>(i)));
        EXPECT_EQ(lines[i].second, 0);
        EXPECT_TRUE(fs::exists(f.dir / "data/manifest" / (lines[i].first + ".sexp")));
    }
    EXPECT_EQ(f.progress.base, 1000);
    // The record keeps the last family's row, 16 of 0 to 16, after the run.
    EXPECT_EQ(f.progress.family, 16);
    // The join is in path order, not run order.
    const std::string joined = qt_test::read_file(f.dir / "data/manifest.sexp");
    EXPECT_EQ(joined.find(";; every family's manifest/<family>.sexp joined"), 0u);
    EXPECT_LT(joined.find(";; audio:"), joined.find(";; collision:"));
    EXPECT_LT(joined.find(";; stage-props:"), joined.find(";; stages:"));
    EXPECT_LT(joined.find(";; textures:"), joined.find(";; ui:"));
}

TEST(RunExtract, NoFamilyChosenStillJoinsTheFolder)
{
    ExtractRunFixture f;
    // Left by an earlier run: the join takes what lies in the folder, not just what this run
    // wrote, and copies its header as it stands.
    qt_test::write_file(f.dir / "data/manifest/audio.sexp", ";; from before\n(old)\n");
    const std::vector<ExtractFamily> table = stub_table();
    // A choice that matches no family is still a success: no timing line is printed, the base goes
    // to 1000 and no row is ever set.
    ASSERT_TRUE(f.run({"nothing"}, table)) << f.error;
    EXPECT_TRUE(g_stub_seen.empty());
    EXPECT_EQ(f.printed, "");
    EXPECT_EQ(f.progress.base, 1000);
    EXPECT_EQ(f.progress.family, -1);
    EXPECT_EQ(qt_test::read_file(f.dir / "data/manifest.sexp"),
              ";; every family's manifest/<family>.sexp joined (gs_extract, docs/assets.md)\n;; from "
              "before\n(old)\n");
}

TEST(RunExtract, WithoutAProgressRecordEveryLineAsksMinusOne)
{
    ExtractRunFixture f;
    f.progress.cancel = true; // not the run's record: never seen
    f.disc.assets.resize(3);
    // The asked count comes from the progress record, so even with an asset of this kind on the
    // disc the lines show -1, not a count.
    f.disc.assets[1].kind = 3;
    ASSERT_TRUE(f.run({}, family_table(), false)) << f.error;
    EXPECT_EQ(f.context.progress, nullptr);
    const auto lines = timing_lines(f.printed);
    ASSERT_EQ(lines.size(), 17u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.second, -1) << line.first;
    }
    EXPECT_TRUE(fs::is_regular_file(f.dir / "data/manifest.sexp"));
}

TEST(RunExtract, ACancelBeforeTheFirstFamilyRunsNothing)
{
    ExtractRunFixture f;
    f.progress.cancel = true;
    // A stopped run has to replace the whole earlier text, not add to it.
    f.error = "an earlier text";
    const std::vector<ExtractFamily> table = stub_table();
    EXPECT_FALSE(f.run({}, table));
    EXPECT_EQ(f.error, "stopped");
    EXPECT_TRUE(g_stub_seen.empty());
    EXPECT_EQ(f.printed, "");
    EXPECT_FALSE(fs::exists(f.dir / "data/manifest.sexp"));
}

namespace {

// The placeholder textures family with the cancel raised as it starts.
bool textures_cancelled(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest)
{
    // Uses the record without a null check, so this run fits only a table run with progress. The
    // flag is up before the first asset is looked at.
    context.progress->cancel = true;
    return extract::extract_textures(disc, context, manifest);
}

} // namespace

TEST(RunExtract, ACancelDuringTheTexturesStopsAfterItsTimingLine)
{
    ExtractRunFixture f;
    f.disc.assets.resize(1927);
    // Marks the even indices 0 to 1926, which makes 964 of the 1927 assets.
    for (std::size_t i = 0; i < f.disc.assets.size(); i += 2) {
        f.disc.assets[i].kind = 3;
    }
    std::vector<ExtractFamily> table(family_table().begin(), family_table().end());
    // Row 0 is the textures family; the later rows keep their real runs, which must not be
    // reached.
    table[0].run = textures_cancelled;
    EXPECT_FALSE(f.run({}, table));
    EXPECT_EQ(f.error, "stopped");
    // Every texture set is still counted, and passed over.
    const auto lines = timing_lines(f.printed);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::make_pair(std::string("textures"), 964));
    EXPECT_EQ(f.progress.done, 964);
    // The flag is looked at between a family's run and the writing of its file, so the timing line
    // is there but the file isn't.
    EXPECT_FALSE(fs::exists(f.dir / "data/manifest/textures.sexp"));
    EXPECT_FALSE(fs::exists(f.dir / "data/manifest.sexp"));
}

TEST(RunExtract, ACancelDuringALaterFamilyKeepsTheFinishedFiles)
{
    ExtractRunFixture f;
    // Set after the fixture is made, because its constructor clears this name.
    g_stub_cancel = "motion";
    const std::vector<ExtractFamily> table = stub_table();
    EXPECT_FALSE(f.run({}, table));
    EXPECT_EQ(f.error, "stopped");
    // motion is the eighth row: its stub ran and its timing line was printed, but the seven
    // families before it are the only ones with files.
    ASSERT_EQ(g_stub_seen.size(), 8u);
    EXPECT_EQ(timing_lines(f.printed).size(), 8u);
    EXPECT_TRUE(fs::exists(f.dir / "data/manifest/skeletons.sexp"));
    EXPECT_FALSE(fs::exists(f.dir / "data/manifest/motion.sexp"));
    EXPECT_FALSE(fs::exists(f.dir / "data/manifest.sexp"));
    // 831 is the base after the seventh family; the cancelled one doesn't add its share.
    EXPECT_EQ(f.progress.base, 831);
}

TEST(RunExtract, AFailedFamilyOrFamilyFileStopsTheRun)
{
    struct Case {
        const char* family;
        bool run_fails; // else its manifest file can't be written
        // How many stubs run, the failing family included: audio is the eleventh row, so 11.
        std::size_t ran;
    };
    const Case cases[] = {
        {"textures", true, 1}, {"audio", true, 11}, {"nav", false, 15}, {"scenes", false, 17}};
    for (const Case& c : cases) {
        ExtractRunFixture f;
        f.error = "an earlier, longer text";
        if (c.run_fails) {
            g_stub_fail = c.family;
        } else {
            // A folder at the family file's path keeps it from being opened, so the run itself
            // succeeds and only the write after it fails.
            fs::create_directories(f.dir / "data/manifest" / (std::string(c.family) + ".sexp"));
        }
        const std::vector<ExtractFamily> table = stub_table();
        EXPECT_FALSE(f.run({}, table)) << c.family;
        // A failed run and a failed write give the same text.
        EXPECT_EQ(f.error, "the " + std::string(c.family) + " family failed");
        EXPECT_EQ(g_stub_seen.size(), c.ran) << c.family;
        EXPECT_EQ(timing_lines(f.printed).size(), c.ran) << c.family;
        EXPECT_FALSE(fs::exists(f.dir / "data/manifest.sexp")) << c.family;
    }
}

TEST(RunExtract, AJoinThatFailsSaysWhere)
{
    ExtractRunFixture f;
    // No chosen family writes zz.sexp, so the run gets through ui and fails only when the join
    // tries to read this folder as a file.
    fs::create_directories(f.dir / "data/manifest/zz.sexp");
    const std::vector<ExtractFamily> table = stub_table();
    EXPECT_FALSE(f.run({"ui"}, table));
    EXPECT_EQ(f.error, "can't write " + f.context.out_dir + "/manifest.sexp");
    EXPECT_TRUE(fs::exists(f.dir / "data/manifest/ui.sexp"));
}
