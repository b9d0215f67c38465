// What the game and the cook read of the written route graphs: the route-graph reader on
// the files, and the cook's manifest reader on the records of both stage asset families.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cook/readers/cook_manifest_reader.h"
#include "enpt_fixture.h"
#include "extract/families.h"
#include "nav_disc.h"
#include "sexp/sexp_file.h"
#include "support/test_support.h"
#include "world_loaders/route_graph_loader.h"

namespace {

namespace fs = std::filesystem;
using enpt_test::build_enpt;
using enpt_test::EnptNode;

// Quarters, so every point is exact in 16.16.
EnptNode readback_node(std::uint8_t id, std::uint8_t kind, std::vector<int> links, std::uint32_t segments,
                       int base)
{
    // The two id bytes differ on purpose, since the reader must take id[1]. For id 200 the first
    // byte wraps: 200 + 100 = 300 is stored as 44.
    EnptNode node;
    node.id[0] = static_cast<std::uint8_t>(id + 100);
    node.id[1] = id;
    node.kind = kind;
    node.links = std::move(links);
    node.segments = segments;
    // A node has 3 * segments + 1 points of three floats, so 1 segment gives 4 points and 12
    // floats, and 0 segments still give one point. With base 0 the values run -10, -9.25, -8.5 and
    // so on, no two alike within a node, so a swapped coordinate shows.
    for (std::uint32_t k = 0; k < 3 * (3 * segments + 1); ++k)
        node.points.push_back(static_cast<float>(base + static_cast<int>(k) * 3 - 40) / 4.0f);
    return node;
}

std::int32_t readback_fixed(float value)
{
    // One unit is 65536, so -9.25 becomes -606208. The test's points are quarters, so lround meets
    // whole numbers and the comparison needs no tolerance.
    return static_cast<std::int32_t>(std::lround(static_cast<double>(value) * 65536.0));
}

// A 32 x 4 x 32 grid with no triangles.
std::vector<std::uint8_t> readback_grid()
{
    nav_disc_test::LeBytes grid;
    grid.bytes.assign(20548, 0);
    grid.put_u32(0, 32);
    grid.put_u32(4, 4);
    grid.put_u32(8, 32);
    return grid.bytes;
}

TEST(NavReadback, TheRouteGraphReaderReadsEveryNode)
{
    // The nodes differ in what a reader may trip over: two links, one and none; one segment, two
    // and zero. Id 200 is above 127, so a reader taking the byte as signed would return -56.
    const std::vector<EnptNode> nodes = {readback_node(1, 0, {1, 2}, 1, 0), readback_node(2, 5, {0}, 2, 7),
                                         readback_node(200, 3, {}, 0, -9)};
    nav_disc_test::NavDisc d;
    d.contained(10, build_enpt(nodes));
    d.open();
    ExtractContext context;
    context.out_dir = d.out_dir;
    FamilyManifest manifest;
    ASSERT_TRUE(nav_disc_test::run_asset_family(extract::extract_nav, d, context, manifest).result);

    // The graph is read from the file in out_dir, not from text held in memory. A fatal assert
    // guards each step because the next one uses its result.
    bsexp::SexpDocument doc;
    std::string error;
    ASSERT_TRUE(bsexp::read_sexp_file((fs::path(d.out_dir) / "nav/0000_stage.sexp").string(), doc, error))
        << error;
    RouteGraph graph;
    ASSERT_TRUE(read_route_graph_document(graph, doc, error)) << error;
    ASSERT_EQ(graph.nodes.size(), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const RouteNode& got = graph.nodes[i];
        EXPECT_EQ(got.id, nodes[i].id[1]) << i;
        EXPECT_EQ(got.kind, nodes[i].kind) << i;
        EXPECT_EQ(got.links, std::vector<std::int32_t>(nodes[i].links.begin(), nodes[i].links.end())) << i;
        EXPECT_EQ(got.segments, static_cast<std::int32_t>(nodes[i].segments)) << i;
        // The count has to match before the loop runs, because p also indexes the source floats at
        // 3 * p and extra points would read past their end.
        ASSERT_EQ(got.points.size(), 3 * nodes[i].segments + 1) << i;
        for (std::size_t p = 0; p < got.points.size(); ++p) {
            const float* v = &nodes[i].points[3 * p];
            // The port frame: z negated.
            EXPECT_EQ(got.points[p],
                      (fixed::Vec3{readback_fixed(v[0]), readback_fixed(v[1]), readback_fixed(-v[2])}))
                << i << " " << p;
        }
    }
}

TEST(NavReadback, TheCookReadsBothFamiliesRecords)
{
    nav_disc_test::NavDisc d;
    // The order of the next four calls fixes the numbers in the file names: this grid is asset 0,
    // the two route graphs are 1 and 2, and the loose grid is 3. Inserting an asset between them
    // shifts the names expected below.
    d.contained(1, readback_grid());
    d.contained(10, build_enpt({readback_node(1, 0, {}, 0, 0)}));
    d.contained(10, build_enpt({readback_node(1, 0, {}, 0, 0), readback_node(2, 0, {0}, 0, 0)}));
    d.loose(1, "d:\\media\\stage\\b02.col", "media/stage/b02.col", readback_grid());
    // Words 0 to 2 hold 2, word 7 holds 1 and words 3 to 6 hold 77. They come back as selectors 0,
    // 1, 2 of nav/0002_stage.sexp and selector 7 of nav/0001_stage.sexp; 77 matches neither graph,
    // so those four positions appear nowhere.
    for (std::uint32_t s = 0; s < 8; ++s)
        d.xbe_u32(0x20614C + 4 * s, s < 3 ? 2 : (s == 7 ? 1 : 77));
    d.open();
    ExtractContext context;
    context.out_dir = d.out_dir;
    std::string joined = ";; every family's manifest joined\n";
    // Each family fills a manifest of its own, and the cook reads one file, so the entries are
    // joined with collision first and nav second.
    for (const ExtractRun run : {extract::extract_collision, extract::extract_nav}) {
        FamilyManifest manifest;
        ASSERT_TRUE(nav_disc_test::run_asset_family(run, d, context, manifest).result);
        for (const std::string& entry : manifest.entries)
            joined += entry + "\n";
    }
    // The joined text must be on disk in the folder that data_folder names before the cook's
    // reader is called.
    qt_test::write_file(fs::path(d.out_dir) / "manifest.sexp", joined);
    CookOptions options;
    options.data_folder = d.out_dir;
    CookManifest cooked;
    std::string error;
    ASSERT_TRUE(read_cook_manifest(options, cooked, error)) << error;
    ASSERT_EQ(cooked.assets.size(), 2u) << joined;
    // The grids keep their asset numbers 0 and 3 in the cooked list though they sit at positions 0
    // and 1 there. The loose file's name, b02, comes from its path without folder and extension.
    const struct {
        std::int32_t asset;
        const char* file;
        const char* name;
    } grids[] = {{0, "collision/0000_stage.sexp", "stage"}, {3, "collision/0003_b02.sexp", "b02"}};
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(cooked.assets[k].asset, grids[k].asset);
        EXPECT_EQ(cooked.assets[k].kind, "collision-grid");
        EXPECT_EQ(cooked.assets[k].file, grids[k].file);
        EXPECT_EQ(cooked.assets[k].name, grids[k].name);
        EXPECT_TRUE(fs::is_regular_file(fs::path(d.out_dir) / grids[k].file));
    }
    ASSERT_EQ(cooked.nav_graphs.size(), 2u) << joined;
    EXPECT_EQ(cooked.nav_graphs[0].file, "nav/0001_stage.sexp");
    EXPECT_EQ(cooked.nav_graphs[0].selectors, std::vector<std::int32_t>{7});
    EXPECT_EQ(cooked.nav_graphs[1].file, "nav/0002_stage.sexp");
    EXPECT_EQ(cooked.nav_graphs[1].selectors, (std::vector<std::int32_t>{0, 1, 2}));
}

} // namespace
