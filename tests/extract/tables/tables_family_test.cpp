/*
 * Checks how run_tables_family prepares the folder and the character map, runs its steps in order,
 * stops at the first failure or cancel and prints the totals. The tests pass arrays of their own
 * steps, which are plain functions and so report through the global family_record. family_test_run
 * clears that record, captures both output streams and returns what was printed. The cancel test
 * has its own two steps and reaches them through another global.
 */
#include "extract/tables/tables_family.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/families.h"
#include "extract/tables/table_file.h"
#include "extract/tables/table_strings.h"
#include "support/test_support.h"
#include "tables_fixture.h"

namespace {

using extract::TablesContext;
using extract::TableStep;

// What the recording steps saw, and which of them fails.
struct FamilyRecord {
    std::vector<int> ran;
    // The index of the step that returns false; -1 lets all of them succeed.
    int failing = -1;
    bool folder_there = false;
    bool map_built = false;
};
FamilyRecord family_record;

// Each step writes one table and turns one unknown code into U+FFFD.
template <int Index>
bool family_test_step(TablesContext& context)
{
    // Noted before the step can fail, so the failing step itself is in the list: with failing at
    // 2, ran is 0, 1, 2.
    family_record.ran.push_back(Index);
    // Only the first step looks, which proves that the folder and the map are there before any
    // step runs.
    if (Index == 0) {
        family_record.folder_there = std::filesystem::is_directory(context.tables_dir);
        family_record.map_built = context.cp932_map.contains(0xFA56);
    }
    if (family_record.failing == Index)
        return false;
    // 0x889F has no entry in the map the family builds in these tests, so each step adds one to
    // the characters counted in the totals line.
    extract::sjis_to_utf8(context, "\x88\x9F");
    extract::TableFile table;
    table.name = "step" + std::to_string(Index);
    table.source = "s";
    return extract::write_table_file(context, table);
}

// Six copies of one template that differ only in their number, so the recorded numbers show the
// order in which the array was run.
constexpr std::array<TableStep, 6> family_test_steps = {
    family_test_step<0>, family_test_step<1>, family_test_step<2>,
    family_test_step<3>, family_test_step<4>, family_test_step<5>,
};

struct FamilyRun {
    bool ok = false;
    std::string out;
    std::string err;
};

FamilyRun family_test_run(GameDisc& disc, ExtractContext& context, FamilyManifest& manifest, int failing)
{
    // The record is global and outlives a test, so it is cleared before each run; failing is set
    // afterwards, or the reset would undo it.
    family_record = FamilyRecord();
    family_record.failing = failing;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    FamilyRun run;
    run.ok = extract::run_tables_family(disc, context, manifest, family_test_steps);
    run.err = testing::internal::GetCapturedStderr();
    run.out = testing::internal::GetCapturedStdout();
    return run;
}

TEST(TablesFamily, RunsEveryStepInOrderAndPrintsTheTotals)
{
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    // Neither "data" nor "deeper" exists yet, so the family has to make the parent folders as
    // well.
    context.out_dir = (dir / "data" / "deeper").string();
    FamilyManifest manifest;
    const FamilyRun run = family_test_run(disc, context, manifest, -1);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(family_record.ran, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(family_record.folder_there);
    EXPECT_TRUE(family_record.map_built);
    // Each of the six steps writes one file and replaces one character, hence 6 and 6.
    EXPECT_EQ(run.out, "tables: 6 files, 6 characters with no Unicode\n");
    EXPECT_EQ(manifest.entries.size(), 6u);
    EXPECT_EQ(manifest.entries[0], "(table (file \"tables/step0.sexp\") (decomp \"s\") (xbe 0x0) (rows 0))");
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data" / "deeper" / "tables" /
                                                     ("step" + std::to_string(k) + ".sexp")));
}

// The first false ends the family: no later step, no totals, the files so far kept.
TEST(TablesFamily, FirstFailureStopsTheLaterSteps)
{
    // Lets each step fail in turn. With failing at 2, steps 0 to 2 run, the manifest holds the two
    // entries of steps 0 and 1, and nothing goes to stdout. With failing at 0 no file is written
    // at all.
    for (int failing = 0; failing < 6; ++failing) {
        qt_test::TempDir dir;
        GameDisc disc;
        ExtractContext context;
        context.out_dir = dir.path().string();
        FamilyManifest manifest;
        const FamilyRun run = family_test_run(disc, context, manifest, failing);
        EXPECT_FALSE(run.ok);
        std::vector<int> expected;
        for (int k = 0; k <= failing; ++k)
            expected.push_back(k);
        EXPECT_EQ(family_record.ran, expected);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(manifest.entries.size(), static_cast<std::size_t>(failing));
        EXPECT_EQ(std::filesystem::is_regular_file(dir / "tables" / "step0.sexp"), failing > 0);
    }
}

TEST(TablesFamily, ReusesAnExistingFolder)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "tables" / "other.sexp", "(kept)\n");
    // A longer old file under a name that a step writes: it must be replaced whole, while
    // other.sexp, which no step writes, must stay as it is.
    qt_test::write_file(dir / "tables" / "step1.sexp", std::string(300, '@'));
    GameDisc disc;
    ExtractContext context;
    context.out_dir = dir.path().string();
    FamilyManifest manifest;
    const FamilyRun run = family_test_run(disc, context, manifest, -1);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(qt_test::read_file(dir / "tables" / "other.sexp"), "(kept)\n");
    EXPECT_EQ(qt_test::read_file(dir / "tables" / "step1.sexp").find('@'), std::string::npos);
}

// A folder that can't be made is not reported: the first write names its file.
TEST(TablesFamily, FolderThatCannotBeMade)
{
    qt_test::TempDir dir;
    // A regular file sits where the output folder should be, so no tables folder can be made
    // beneath it.
    qt_test::write_file(dir / "blocked", "a file where the output folder would be");
    GameDisc disc;
    ExtractContext context;
    context.out_dir = (dir / "blocked").string();
    FamilyManifest manifest;
    const FamilyRun run = family_test_run(disc, context, manifest, -1);
    EXPECT_FALSE(run.ok);
    // Step 0 still runs, so a folder that can't be made doesn't end the family by itself; the
    // failed write does.
    EXPECT_EQ(family_record.ran, std::vector<int>{0});
    // The character line comes first because the step converts its text before it writes the
    // table.
    EXPECT_EQ(run.err, "tables: no Unicode for Shift-JIS 889F\ntables: can't write " + context.out_dir +
                           "/tables/step0.sexp\n");
    EXPECT_EQ(run.out, "");
}

// The family as the driver runs it, over the steps that are still stand-ins.
TEST(TablesFamily, ExtractTablesWithTheStandInSteps)
{
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    context.out_dir = dir.path().string();
    FamilyManifest manifest;
    testing::internal::CaptureStdout();
    const bool ok = extract::extract_tables(disc, context, manifest);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ok);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "tables"));
    // Only the 8 characters of the prefix are compared, so the totals are free to change with the
    // steps.
    EXPECT_EQ(out.substr(0, 8), "tables: ");
    // The number of steps is pinned here, so adding or removing one means changing this line.
    EXPECT_EQ(extract::tables_family_steps().size(), 6u);
}

} // namespace

namespace {

// cancel_test_step takes only the context and uses this to raise the cancel. The test must set it
// before the run, and it points at a local of that test, so it holds only while the test runs.
ExtractProgress* cancel_test_progress = nullptr;

// Writes one table, then the user's cancel lands, then it tries a second.
bool cancel_test_step(TablesContext& context)
{
    extract::TableFile table;
    table.name = "before_cancel";
    table.source = "s";
    if (!extract::write_table_file(context, table))
        return false;
    // Raised between two writes of the same step, so it is write_table_file that has to notice it;
    // a check made only between steps would let the second table through.
    cancel_test_progress->cancel = true;
    table.name = "after_cancel";
    return extract::write_table_file(context, table);
}

bool cancel_test_later_step(TablesContext& context)
{
    // Fails the test if the family goes on to this step after the first one has returned false.
    ADD_FAILURE() << "a step ran after the cancel";
    extract::TableFile table;
    table.name = "later";
    return extract::write_table_file(context, table);
}

constexpr std::array<TableStep, 2> cancel_test_steps = {cancel_test_step, cancel_test_later_step};

// A cancel raised inside a step refuses the next table write and every later step, without
// a word; the table written before it stays.
TEST(TablesFamily, ACancelInsideAStepStopsAtTheNextTable)
{
    qt_test::TempDir dir;
    GameDisc disc;
    ExtractContext context;
    context.out_dir = (dir / "data").string();
    ExtractProgress progress;
    cancel_test_progress = &progress;
    // The context and the step share one progress object, which is how the flag set in the step
    // reaches the writer.
    context.progress = &progress;
    FamilyManifest manifest;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool ok = extract::run_tables_family(disc, context, manifest, cancel_test_steps);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    // Unlike a file that can't be written, a cancelled write prints no "can't write" line.
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "");
    EXPECT_TRUE(std::filesystem::exists(dir / "data/tables/before_cancel.sexp"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/tables/after_cancel.sexp"));
    // Only the table written before the cancel has an entry; the refused one adds none.
    EXPECT_EQ(manifest.entries.size(), 1u);
}

} // namespace
