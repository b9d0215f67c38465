// The made-up disc through the six stage and picture families, the cook and the game's
// loaders: the files of the families not run here come from the sample tool's writers.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/scene/stage_lighting_load.h"
#include "cook/driver/asset_cook.h"
#include "make_sample_data/sample_tables.h"
#include "make_test_disc/disc_forms.h"
#include "make_test_disc/disc_stage_assets.h"
#include "make_test_disc/make_test_disc.h"
#include "packs/collision_grid.h"
#include "packs/cook_report.h"
#include "packs/pack_library.h"
#include "packs/stage_selector_name.h"
#include "packs/stage_table.h"
#include "setup/first_run/run_extract.h"
#include "setup/game_disc.h"
#include "sexp/sexp_quote.h"
#include "support/test_support.h"
#include "tables/rand_table_load.h"
#include "tools/make_test_disc/disc_tool_fixture.h"
#include "world_loaders/route_graph_loader.h"
#include "world_loaders/stage_props_loader.h"

namespace fs = std::filesystem;

namespace {

// The disc's pictures vary a little about one colour, so the block compression keeps them
// well above this; a wrong channel order or row order falls far below.
constexpr double kPicturePsnrFloor = 30.0;

// The tables the cook and the stage loaders need that no family of this run writes.
void write_other_tables(const fs::path& data)
{
    // Collects name and body pairs first, so that the loop further down can write each file and
    // its manifest record together.
    const SampleIds ids;
    std::vector<std::pair<std::string, std::string>> tables = {
        {"fighter_assets.sexp", fighter_assets_text(ids)},
        {"sv_graphs.sexp", sv_graphs_text()},
    };
    // game_tables gives more than is wanted here, so two tables are picked by name. Taking a table
    // that the families also write would replace the extracted one with sample data.
    for (const auto& [file, body] : game_tables(1)) {
        if (file == "tournaments.sexp" || file == "day_schedule.sexp")
            tables.emplace_back(file, body);
    }
    std::string records;
    for (const auto& [file, body] : tables) {
        qt_test::write_file(data / "tables" / file, body);
        records += "(table (file " + bsexp::sexp_quote_string("tables/" + file) + "))\n";
    }
    // Holds a comment and no form, so the file exists but lists no images.
    qt_test::write_file(data / "ui/images.sexp", ";; ui images: none in this run\n");
    // The extraction's manifest is read whole and written back with the new records at its end,
    // which keeps the entries already there. The run must therefore have finished before this
    // helper is called.
    const std::string manifest = qt_test::read_file(data / "manifest.sexp");
    qt_test::write_file(data / "manifest.sexp", manifest + records);
}

// Carries the data through every stage in turn: game folder, extracted families, completed tables,
// cooked packs, the loaders, and last a script that decodes the pictures in the packs. Each stage
// reads what the one before it wrote, so the steps between them are ASSERTs.
TEST(DiscStagePacks, TheSixFamiliesTheCookAndTheStageLoaders)
{
    std::vector<TestDiscFile> files;
    std::string error;
    ASSERT_TRUE(build_test_disc(1, files, error)) << error;
    qt_test::TempDir dir;
    ASSERT_TRUE(write_game_folder((dir / "game").string(), files, error)) << error;
    const disc_tool_test::ReleaseKey key(test_disc_release_key(files[0].bytes));
    GameDisc disc;
    SourceFailure failure = SourceFailure::none;
    ASSERT_TRUE(check_game_source(disc, (dir / "game").string(), failure, error)) << error;

    const fs::path data = dir / "data";
    ExtractContext context;
    context.out_dir = data.string();
    testing::internal::CaptureStdout();
    const bool ran =
        run_extract(disc, context, {"textures", "systemdata", "stages", "stage-props", "collision", "nav"},
                    nullptr, error);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ran) << error << out;
    EXPECT_NE(out.find("textures: 3 sets, 6 pictures, 0 sets unread\n"), std::string::npos) << out;
    EXPECT_NE(out.find("systemdata: 11 pictures\n"), std::string::npos) << out;
    // Belongs between the extraction, whose manifest it extends, and the cook, which reads the
    // completed data folder.
    write_other_tables(data);

    CookOptions options;
    options.data_folder = data.string();
    options.packs_folder = (dir / "packs").string();
    options.quiet = true;
    AssetCook cook;
    CookReport report;
    ASSERT_TRUE(cook.cook_packs(options, report, error)) << error;

    // The library is given the address of cook. As cook is declared earlier, it is destroyed later
    // and outlasts the library.
    PackLibrary library(&cook);
    ASSERT_TRUE(library.open(options.data_folder, options.packs_folder, error)) << error;
    const PackFile* core = library.get("core", error);
    ASSERT_NE(core, nullptr) << error;
    StageTable stages;
    ASSERT_TRUE(pack_load_stage_table(*core, stages, error)) << error;
    // For each selector, the stage table from the core pack gives the collision number, and the
    // grid of that number must be in the selector's own pack. The route graph is asked for by
    // selector through the library instead.
    for (int s = 0; s < 8; ++s) {
        SCOPED_TRACE(s);
        const PackFile* pack = library.get(stage_selector_name(s), error);
        ASSERT_NE(pack, nullptr) << error;
        CollisionGrid grid;
        ASSERT_TRUE(pack_load_collision_grid(*pack, stages.stages[std::size_t(s)].collision, grid, error))
            << error;
        std::string what;
        EXPECT_TRUE(validate_collision_grid(grid, what)) << what;
        EXPECT_EQ(grid.triangles.size(), 2u);
        RouteGraph graph;
        EXPECT_TRUE(load_route_graph(graph, library, s, error)) << error;
        EXPECT_GE(graph.nodes.size(), 3u);
    }
    // These loaders all read the core pack, so they run once and not per selector.
    StagePropTables props;
    EXPECT_TRUE(load_stage_props(props, *core, error)) << error;
    EXPECT_TRUE(load_rand_table(*core, error)) << error;
    StageLighting lighting;
    EXPECT_TRUE(stage_lighting_load(*core, lighting, error)) << error;
    EXPECT_NE(library.get("battle", error), nullptr) << error;

    // Every cooked picture decodes close to the picture it was cooked from: the two sets'
    // four, the menu set's two and the fight's four.
    std::string packs;
    // Each path is added with a space in front and quoted, so that a temporary folder with spaces
    // in its name still arrives as one argument. Files with another extension are passed over.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "packs"))
        if (entry.path().extension() == ".pack")
            packs += " " + disc_tool_test::quoted(entry.path().string());
    // Starts at a failing value, so the check below passes only if the call stores 0.
    int status = -1;
    const std::string read =
        disc_tool_test::command_output(std::string(QT_DISC_PYTHON) + " " + QT_PACK_READ + " textures" +
                                           packs + " " + disc_tool_test::quoted(data.string()),
                                       status);
    ASSERT_EQ(status, 0) << read;
    std::size_t pictures = 0;
    std::size_t at = 0;
    // Finds lines by the word texture and a space, which the plural textures does not match. The
    // text after the last space of the line is the number: a line ending in " 41.5" gives 41.5,
    // above the floor of 30.
    while ((at = read.find("texture ", at)) != std::string::npos) {
        const std::size_t end = read.find('\n', at);
        const std::string line = read.substr(at, end - at);
        ++pictures;
        EXPECT_GT(std::stod(line.substr(line.rfind(' ') + 1)), kPicturePsnrFloor) << line;
        // Goes on from the end of the line. If the last line has no line break, end is npos, the
        // next search finds nothing and the loop stops.
        at = end;
    }
    // Needed besides the loop, which would pass without a single check if the script printed no
    // texture lines.
    EXPECT_EQ(pictures, 10u);
}

} // namespace
