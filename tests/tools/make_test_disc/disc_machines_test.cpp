// The machine families on the made-up disc: the extraction run over fighters, skeletons and
// motion writes files the landed readers take whole, with the disc's sets, blocks and graphs.
#include "make_test_disc/disc_machines.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/readers/fighter_assets_reader.h"
#include "cook/readers/motion_reader.h"
#include "make_test_disc/disc_forms.h"
#include "make_test_disc/make_test_disc.h"
#include "packs/fighter_table.h"
#include "packs/motion_set.h"
#include "setup/first_run/run_extract.h"
#include "setup/game_disc.h"
#include "support/test_support.h"
#include "tools/make_test_disc/disc_tool_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the three families over one made-up disc, then loads their files with the cook's own
// readers. The values checked at the end have therefore passed through the disc, the extraction
// and the reader.
TEST(DiscMachines, TheThreeFamiliesWriteWhatTheCookReads)
{
    std::vector<TestDiscFile> files;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, files, error)) << error;
    qt_test::TempDir dir;
    ASSERT_TRUE(write_game_folder((dir / "game").string(), files, error)) << error;
    // Made from the executable's bytes before the folder is checked, and kept as a named local so
    // that it lives until the test ends.
    const disc_tool_test::ReleaseKey key(test_disc_release_key(files[0].bytes));
    GameDisc disc;
    SourceFailure failure = SourceFailure::none;
    // Fills the disc from the folder just written, so the extraction works from files and not from
    // the bytes in memory.
    ASSERT_TRUE(check_game_source(disc, (dir / "game").string(), failure, error)) << error;

    ExtractContext context;
    context.out_dir = (dir / "data").string();
    testing::internal::CaptureStdout();
    // The three families share one context and so one output folder, which the readers below are
    // pointed at.
    const bool ran = run_extract(disc, context, {"fighters", "skeletons", "motion"}, nullptr, error);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ran) << error << out;
    EXPECT_NE(out.find("fighters: written\n"), std::string::npos) << out;
    EXPECT_NE(out.find("skeletons: " + std::to_string(kTestDiscGraphNodeCount) + " nodes\n"),
              std::string::npos)
        << out;
    // The leg attachment asset has the motion sets' kind and is passed over.
    EXPECT_NE(out.find("motion: " + std::to_string(kTestDiscMotionSets) + " sets, 0 warnings\n"),
              std::string::npos)
        << out;

    // Every motion file is cooked and passes the pack's rules; the walk set is the one whose
    // slots name the clip at 0x14 second.
    std::vector<fs::path> motion;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "data" / "motion"))
        motion.push_back(entry.path());
    // A directory is listed in no fixed order; sorting makes the order of the checks the same on
    // each run.
    std::sort(motion.begin(), motion.end());
    // One file per set, so a skipped set or a leftover file fails here.
    ASSERT_EQ(motion.size(), static_cast<std::size_t>(kTestDiscMotionSets));
    const std::string manifest = qt_test::read_file(dir / "data" / "manifest" / "motion.sexp");
    for (const fs::path& path : motion) {
        SCOPED_TRACE(path.filename().string());
        MotionSet set;
        ASSERT_TRUE(cook_motion_clips(path.string(), set, error)) << error;
        std::string what;
        EXPECT_TRUE(validate_motion_set(set, what)) << what;
        // Each file must also be named in the manifest, by its path relative to the data folder.
        EXPECT_NE(manifest.find("(file \"motion/" + path.filename().string() + "\")"), std::string::npos)
            << manifest;
        if (path.filename().string().find("walk") != std::string::npos) {
            // Slots hold indices into clips: slots 0 and 3 share clip 0, slot 1 has clip 1, and -1
            // marks slot 2 as having none. That is why four slots need only two clips, as the
            // manifest line checked below also says.
            EXPECT_EQ(set.slot_clips, (std::vector<std::int32_t>{0, 1, -1, 0}));
            // The sizes are asserted level by level, clips first and then the entries of a clip,
            // before the indexing under them.
            ASSERT_EQ(set.clips.size(), 2u);
            ASSERT_EQ(set.clips[1].size(), 2u);
            EXPECT_EQ(set.clips[1][0].flags, 0x0100u);
            EXPECT_EQ(set.clips[1][0].rotate[2].times.size(), 2u);
            EXPECT_EQ(set.clips[0][1].null, 1);
        }
    }
    EXPECT_NE(manifest.find("(slots 4) (clips 2)"), std::string::npos) << manifest;

    // The fighter table: both blocks (one shared by two tables), the graph of four nodes
    // with every child resolved, and the legs' motions and attachments.
    FighterTable table;
    ASSERT_TRUE(read_fighter_assets(context.out_dir, table, error)) << error;
    std::string what;
    // The table is checked against the pack's rules before single values, so a broken index is
    // reported with the rule's own text.
    EXPECT_TRUE(validate_fighter_table(table, what)) << what;
    ASSERT_EQ(table.weapon_blocks.size(), static_cast<std::size_t>(kTestDiscWeaponBlocks));
    // Muzzles run parallel to the weapon blocks, one entry for each.
    EXPECT_EQ(table.weapon_muzzles.size(), static_cast<std::size_t>(kTestDiscWeaponBlocks));
    const WeaponBlock& gun = table.weapon_blocks[0];
    EXPECT_EQ(gun.streams[0].size(), 2u);
    EXPECT_EQ(gun.streams[3].size(), 2u);
    EXPECT_EQ(gun.frames_present, 1);
    EXPECT_EQ(gun.open, 2);
    EXPECT_EQ(gun.close, 11);
    EXPECT_EQ(gun.clip_present, 1);
    EXPECT_EQ(gun.clip, 7);
    // The second block has no clip, so both states of clip_present are covered.
    EXPECT_EQ(table.weapon_blocks[1].clip_present, 0);
    // Two part tables hold the same block index, which shows that a shared block is stored once
    // and referred to twice.
    EXPECT_EQ(table.arm_a_blocks.at(1), table.back_a_blocks.at(0));

    ASSERT_EQ(table.graph_nodes.size(), static_cast<std::size_t>(kTestDiscGraphNodeCount));
    ASSERT_GE(table.leg_graphs.size(), 2u);
    // The leg table holds an index into graph_nodes, not a node id; the id is compared separately
    // below. Two legs use the same graph and so the same index.
    const std::int32_t root = table.leg_graphs[0];
    EXPECT_EQ(table.leg_graphs[1], root);
    ASSERT_GE(root, 0);
    const GraphNode& first = table.graph_nodes[static_cast<std::size_t>(root)];
    EXPECT_EQ(first.id, static_cast<std::int32_t>(kTestDiscGraphNodes));
    ASSERT_EQ(first.children.size(), 3u);
    EXPECT_GE(first.children[0], 0);
    // An empty child keeps its place as -1, so the third child stays third and positions can still
    // be relied on.
    EXPECT_EQ(first.children[1], -1);
    EXPECT_GE(first.children[2], 0);
    ASSERT_GE(table.arm_a_graphs.size(), 1u);
    ASSERT_GE(table.arm_a_graphs[0], 0);
    // The arm's graph has a single child, and it is the same node as the first child of the legs'
    // root: a node reached from two graphs is stored once.
    EXPECT_EQ(table.graph_nodes[static_cast<std::size_t>(table.arm_a_graphs[0])].children,
              std::vector<std::int32_t>{first.children[0]});

    ASSERT_GE(table.leg_motions.size(), 2u);
    // A negative index would mean no motion, so both of the first two legs must have found theirs.
    EXPECT_GE(table.leg_motions[0], 0);
    EXPECT_GE(table.leg_motions[1], 0);
    ASSERT_FALSE(table.part_paints.empty());
    // The first part has a paint row of 0x39, or 57, entries.
    EXPECT_EQ(table.part_paints[0].size(), 0x39u);
}

} // namespace
