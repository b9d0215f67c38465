/*
 * Runs the stages and stage-props extractions on the made-up disc and checks the messages, the
 * number of manifest entries and the tables they leave behind. Both write into the same output
 * folder and the same manifest, the stages first. The stage table is read back through the cook's
 * reader, while the lighting and props tables are mostly searched as text.
 */
#include "make_test_disc/disc_stages.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/readers/stage_table_reader.h"
#include "extract/families.h"
#include "make_test_disc/make_test_disc.h"
#include "setup/game_disc.h"
#include "sexp/sexp_parser.h"
#include "support/test_support.h"

namespace {

TEST(StagesFamilies, WriteTheMadeUpDiscsStageTables)
{
    std::vector<TestDiscFile> files;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, files, error)) << error;
    GameDisc disc;
    ASSERT_TRUE(xbe_parse(disc.xbe, files.at(0).bytes, "default.xbe", error)) << error;
    qt_test::TempDir dir;
    ExtractContext context;
    context.out_dir = (dir / "data").string();
    FamilyManifest manifest;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The && runs the second family only if the first succeeded, so a failure in the first also
    // shows as a missing line in the captured output.
    const bool ran = extract::extract_stages(disc, context, manifest) &&
                     extract::extract_stage_props(disc, context, manifest);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "stages: 8 selectors\nstage-props: 8 selectors, " +
                                                          std::to_string(kTestDiscStageRoutes) +
                                                          " routes, rand table\n");
    ASSERT_TRUE(ran);
    // Counts the entries of both families together, because they share one manifest object.
    EXPECT_EQ(manifest.entries.size(), 4u);

    // Every selector has its points and its short object list, ended by -1.
    StageTable table;
    ASSERT_TRUE(read_stage_table(table, context.out_dir, error)) << error;
    for (const StageEntry& stage : table.stages) {
        EXPECT_GE(stage.entry_points.size(), 1u) << stage.name;
        EXPECT_LE(stage.objects.size(), 3u) << stage.name;
    }
    // Each selector's record is its own, named light_<selector>, with its lamps.
    const std::string lighting = qt_test::read_file(dir / "data/tables/stage_lighting.sexp");
    // Quotes and the closing bracket are part of the search, so the whole name has to match.
    for (int s = 0; s < 8; ++s)
        EXPECT_NE(lighting.find("(name \"light_" + std::to_string(s) + "\")"), std::string::npos) << s;
    // The text searches say nothing about the brackets, so the file is parsed as well.
    EXPECT_TRUE(bsexp::sexp_parse(lighting).ok);
    // This text must be absent: a count of 0 followed by a lamp would contradict itself. The match
    // is exact, down to the line breaks and the comment in the written table, so a change to that
    // layout has to be made here too.
    EXPECT_EQ(
        lighting.find("(lamps (count 0)\n    (ranges (0 0) (0 0) (0 0) (0 0) (0 0))  ; first and end lamp by "
                      "zone (the game's zone lookup on stages 2 and 3, else 0)\n    (lamp "),
        std::string::npos);
    const std::string props = qt_test::read_file(dir / "data/tables/stage_props.sexp");
    // No route may be written with a null address.
    EXPECT_EQ(props.find("(route (address 0x0)"), std::string::npos);
}

} // namespace
