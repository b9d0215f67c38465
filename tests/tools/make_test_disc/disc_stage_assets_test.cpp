// The stage asset families on the made-up disc: the run over stages, stage-props, collision
// and nav writes a grid for every selector's collision number and the four route graphs
// under the names the game's route-graph reader tries, and the cook's and game's readers
// take them whole.
#include "make_test_disc/disc_stage_assets.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/readers/collision_grid_reader.h"
#include "cook/readers/cook_manifest_reader.h"
#include "cook/readers/stage_table_reader.h"
#include "make_test_disc/disc_forms.h"
#include "make_test_disc/make_test_disc.h"
#include "packs/collision_grid.h"
#include "setup/first_run/run_extract.h"
#include "setup/game_disc.h"
#include "sexp/sexp_file.h"
#include "support/test_support.h"
#include "tools/make_test_disc/disc_tool_fixture.h"
#include "world_loaders/route_graph_loader.h"

namespace fs = std::filesystem;

namespace {

// Works from a game folder on disk, since check_game_source fills the GameDisc from there. The
// families then write into a data folder, and the rest of the test reads only what was written,
// first through the cook's readers and then through the route graph reader.
TEST(DiscStageAssets, TheStageFamiliesWriteWhatTheCookAndTheGameRead)
{
    std::vector<TestDiscFile> files;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, files, error)) << error;
    qt_test::TempDir dir;
    ASSERT_TRUE(write_game_folder((dir / "game").string(), files, error)) << error;
    // A named object, so that it lives until the test ends; a temporary would already be destroyed
    // when check_game_source runs.
    const disc_tool_test::ReleaseKey key(test_disc_release_key(files[0].bytes));
    GameDisc disc;
    SourceFailure failure = SourceFailure::none;
    ASSERT_TRUE(check_game_source(disc, (dir / "game").string(), failure, error)) << error;

    ExtractContext context;
    context.out_dir = (dir / "data").string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool ran =
        run_extract(disc, context, {"stages", "stage-props", "collision", "nav"}, nullptr, error);
    // Both captures end before the assertion, which lets a failed run print its two streams and
    // leaves neither redirected.
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ran) << error << out << err;
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("collision: 4 grids\n"), std::string::npos) << out;
    EXPECT_NE(out.find("nav: 4 graphs\n"), std::string::npos) << out;

    CookOptions options;
    options.data_folder = context.out_dir;
    CookManifest manifest;
    ASSERT_TRUE(read_cook_manifest(options, manifest, error)) << error;
    // A set, so the order of the assets in the manifest does not matter when the numbers are
    // compared with kTestDiscGridRows.
    std::set<std::int32_t> grids;
    for (const ManifestAsset& asset : manifest.assets) {
        // The four families run here list no other kind of asset. Going on with another kind would
        // hand its file to the grid reader, so the test stops instead.
        ASSERT_EQ(asset.kind, "collision-grid");
        grids.insert(asset.asset);
        CollisionGrid grid;
        ASSERT_TRUE(cook_collision_grid((dir / "data" / asset.file).string(), grid, error)) << error;
        // The number stored in the grid file has to agree with the one the manifest gives for that
        // file.
        EXPECT_EQ(grid.asset, asset.asset);
        EXPECT_EQ(grid.triangles.size(), 2u) << asset.file;
        EXPECT_EQ(grid.cells.size(), 4096u) << asset.file;
        std::string what;
        EXPECT_TRUE(validate_collision_grid(grid, what)) << asset.file << ": " << what;
    }
    EXPECT_EQ(grids, std::set<std::int32_t>(kTestDiscGridRows.begin(), kTestDiscGridRows.end()));
    // Every selector's collision number names one of the grids written.
    StageTable stages;
    // The stage table is read from the extracted data, not from the disc, so this ties the output
    // of one family to the grids written by another.
    ASSERT_TRUE(read_stage_table(stages, context.out_dir, error)) << error;
    for (const StageEntry& stage : stages.stages)
        EXPECT_TRUE(grids.contains(stage.collision)) << stage.collision;

    // The route graphs, under the names the reader tries, each for its two selectors.
    ASSERT_EQ(manifest.nav_graphs.size(), kTestDiscRouteGraphRows.size());
    // Graph g serves selectors 2g and 2g + 1: g = 0 gives 0 and 1, g = 3 gives 6 and 7. Manifest
    // order must match the order of kTestDiscRouteGraphRows, since both are indexed by g.
    for (std::size_t g = 0; g < kTestDiscRouteGraphRows.size(); ++g) {
        const std::string file =
            "nav/" + std::to_string(kTestDiscRouteGraphRows[g]) + "_" + kTestDiscRouteGraphNames[g] + ".sexp";
        EXPECT_EQ(manifest.nav_graphs[g].file, file);
        const std::int32_t first = static_cast<std::int32_t>(2 * g);
        EXPECT_EQ(manifest.nav_graphs[g].selectors, (std::vector<std::int32_t>{first, first + 1})) << file;
        bsexp::SexpDocument doc;
        ASSERT_TRUE(bsexp::read_sexp_file((dir / "data" / file).string(), doc, error)) << error;
        RouteGraph graph;
        ASSERT_TRUE(read_route_graph_document(graph, doc, error)) << file << ": " << error;
        // With three nodes or more, the next and the previous node in the ring below are two
        // different nodes. With two they would be the same one.
        ASSERT_GE(graph.nodes.size(), 3u) << file;
        for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
            const std::int32_t count = static_cast<std::int32_t>(graph.nodes.size());
            const std::int32_t n = static_cast<std::int32_t>(i);
            EXPECT_EQ(graph.nodes[i].id, n) << file;
            // The nodes form a ring, each linked to the next and then to the previous one. With 5
            // nodes, node 0 links to 1 and 4, and node 4 to 0 and 3. Adding count before the
            // remainder keeps node 0 from giving -1, as a remainder in C++ takes the sign of the
            // dividend.
            EXPECT_EQ(graph.nodes[i].links,
                      (std::vector<std::int32_t>{(n + 1) % count, (n + count - 1) % count}))
                << file;
        }
    }
}

} // namespace
