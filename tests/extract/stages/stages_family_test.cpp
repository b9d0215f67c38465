// The two families' runs: their files, manifest records and summary lines, and what each
// keeps when a file can't be written.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "extract/families.h"
#include "extract/stages/stage_lighting_text.h"
#include "extract/stages/stage_props_text.h"
#include "extract/stages/stage_scene.h"
#include "stages_fixture.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Runs the stages and stage-props families over a small in-memory image and checks what each
// leaves on disk, in the manifest and on the console. family_xbe builds the image, FamilyRun
// places it in a GameDisc with an output folder of its own, and run() stores the result, the
// records and both captured streams for the assertions. A test that needs a blocked path prepares
// the folder between construction and run(). The two failure tests loop over kFailureCases, so one
// body serves both families.
struct FamilyRun {
    GameDisc disc;
    ExtractContext context;
    FamilyManifest manifest;
    qt_test::TempDir dir;
    std::string out;
    std::string err;
    bool ok = false;

    explicit FamilyRun(XbeImage xbe)
    {
        disc.xbe = std::move(xbe);
        context.out_dir = (dir / "data").string();
    }
    void run(ExtractRun family)
    {
        // Both streams are captured around the call alone, so out and err hold just the family's
        // own text and can be compared whole, the empty string included.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ok = family(disc, context, manifest);
        err = testing::internal::GetCapturedStderr();
        out = testing::internal::GetCapturedStdout();
    }
    fs::path file(const char* relative) const { return dir / "data" / relative; }
};

// Two 48-byte routes, one segment each. The second is named by row 1 of the 28-byte route rows and
// again by the table at 0x21C688, so a count of distinct addresses must not take it twice.
stages_test::StagesXbe family_xbe()
{
    stages_test::StagesXbe x;
    x.f32(0x2211BC, 90.0f);
    const std::uint32_t routes[] = {x.room(48), x.room(48)};
    x.u32(0x21C2E8, routes[0]);
    x.u32(0x21C2E8 + 28, routes[1]);
    x.u32(0x21C688, routes[1]);
    return x;
}

TEST(StagesFamily, WritesSceneThenLightingWithTheirRecords)
{
    FamilyRun run(family_xbe().xbe);
    run.run(extract::extract_stages);
    ASSERT_TRUE(run.ok) << run.err;
    EXPECT_EQ(run.out, "stages: 8 selectors\n");
    EXPECT_EQ(run.err, "");
    // The expected text comes from calling the writer directly, so this checks which text lands in
    // which file; the content itself is tested elsewhere.
    EXPECT_EQ(qt_test::read_file(run.file("tables/stage_scene.sexp")),
              extract::write_stage_scene(run.disc.xbe));
    EXPECT_EQ(qt_test::read_file(run.file("tables/stage_lighting.sexp")),
              extract::write_stage_lighting(run.disc.xbe));
    // Records are appended in the order the files are written, and the size must hold before the
    // entries are indexed.
    ASSERT_EQ(run.manifest.entries.size(), 2u);
    EXPECT_TRUE(run.manifest.entries[0].starts_with(
        "(table (name stage-scene) (file \"tables/stage_scene.sexp\") (xbe "));
    EXPECT_TRUE(run.manifest.entries[1].starts_with(
        "(table (name stage-lighting) (file \"tables/stage_lighting.sexp\") (xbe "));
    for (const std::string& entry : run.manifest.entries)
        EXPECT_TRUE(entry.ends_with("))")) << entry;
}

TEST(StagePropsFamily, WritesPropsThenRandTableWithTheirRecords)
{
    FamilyRun run(family_xbe().xbe);
    run.run(extract::extract_stage_props);
    ASSERT_TRUE(run.ok) << run.err;
    // Address 0 (the unnamed rows) and the two routes.
    EXPECT_EQ(run.out, "stage-props: 8 selectors, 3 routes, rand table\n");
    EXPECT_EQ(qt_test::read_file(run.file("tables/stage_props.sexp")),
              extract::write_stage_props_text(run.disc.xbe));
    EXPECT_EQ(qt_test::read_file(run.file("tables/rand_table.sexp")),
              extract::write_rand_table_text(run.disc.xbe));
    ASSERT_EQ(run.manifest.entries.size(), 2u);
    EXPECT_TRUE(run.manifest.entries[0].starts_with(
        "(table (name stage-props) (file \"tables/stage_props.sexp\") (xbe D_0022E550 0x22e550 "));
    // The address list of the record ends with the route rows' table, in lower-case hex.
    EXPECT_TRUE(run.manifest.entries[0].ends_with(" 0x21c2e8))"));
    EXPECT_TRUE(run.manifest.entries[1].starts_with(
        "(table (name rand-table) (file \"tables/rand_table.sexp\") (xbe "));
    EXPECT_TRUE(run.manifest.entries[1].ends_with(" 0x201578))"));
}

// The family is a plain function pointer, which lets a test compare it with extract_stages. The
// two paths stand in writing order, relative to the output folder.
struct FailureCase {
    const char* name;
    ExtractRun family;
    const char* first;
    const char* second;
    const char* prefix;
};

const FailureCase kFailureCases[] = {
    {"stages", extract::extract_stages, "tables/stage_scene.sexp", "tables/stage_lighting.sexp", "stages"},
    {"stage-props", extract::extract_stage_props, "tables/stage_props.sexp", "tables/rand_table.sexp",
     "stage-props"},
};

// A regular file named tables: the first file fails, the second isn't tried, no record.
TEST(StagesFamilies, AFirstFileThatFailsStopsTheFamily)
{
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        FamilyRun run(family_xbe().xbe);
        fs::create_directories(run.dir / "data");
        // With a file in the folder's place, neither path below it can be opened.
        qt_test::write_file(run.dir / "data" / "tables", "not a folder");
        run.run(c.family);
        EXPECT_FALSE(run.ok);
        // The second file would fail here too, so a single error line is what proves the family
        // stopped after the first.
        EXPECT_EQ(run.err, std::string(c.prefix) + ": can't write " + c.first + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.manifest.entries.empty());
    }
}

// The second file's path a link to a full device: the first file and (for stages) its
// record stay, no summary.
TEST(StagesFamilies, ASecondFileThatFailsKeepsTheFirst)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    for (const FailureCase& c : kFailureCases) {
        SCOPED_TRACE(c.name);
        FamilyRun run(family_xbe().xbe);
        fs::create_directories(run.dir / "data" / "tables");
        // Opening the device succeeds and the error comes when bytes are flushed to it, so the
        // family has to notice a failed write as well as a failed open. The tables folder must
        // exist before the link can be made.
        fs::create_symlink("/dev/full", run.file(c.second));
        run.run(c.family);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.err, std::string(c.prefix) + ": can't write " + c.second + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(fs::is_regular_file(run.file(c.first)));
        // extract_stages records its first file before trying the second; extract_stage_props ends
        // with no record although its first file is on disk.
        const std::size_t kept = c.family == extract::extract_stages ? 1u : 0u;
        EXPECT_EQ(run.manifest.entries.size(), kept);
    }
}

} // namespace
