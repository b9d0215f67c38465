#include "make_sample_data/sample_data.h"
#include "make_sample_data/sample_road_layouts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cook/readers/collision_grid_reader.h"
#include "cook/readers/cook_manifest_reader.h"
#include "cook/readers/fighter_assets_reader.h"
#include "cook/readers/model_cook.h"
#include "cook/readers/motion_reader.h"
#include "cook/readers/stage_table_reader.h"
#include "cook/readers/ui_image_list.h"
#include "make_sample_data/sample_ui.h"
#include "packs/pack_file.h"
#include "packs/pack_file_path.h"
#include "sexp/sexp_file.h"
#include "sexp/sexp_tree.h"
#include "support/core_pack.h"
#include "support/shared_sample_data.h"
#include "support/test_support.h"
#include "tables/rand_table_load.h"
#include "world/collision/collision_queries.h"
#include "world/data/battle_data.h"
#include "world/fixed/fixed_point.h"
#include "world_loaders/fighter_assets.h"
#include "world_loaders/route_graph_loader.h"
#include "world_loaders/stage_collision.h"

namespace {

std::map<std::string, std::string> tree_of(const std::filesystem::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), root).generic_string()] =
                qt_test::read_file(entry.path());
        }
    }
    return files;
}

bool make(const std::filesystem::path& folder, std::string& error, int scale = 0)
{
    SampleDataOptions options;
    options.folder = folder.string();
    options.scale = scale;
    std::string summary;
    return make_sample_data(options, summary, error);
}

// The sample folder data's manifest read as the cook reads it, with the cook's options on that
// folder; false with the reason in error.
bool read_sample_manifest(const std::filesystem::path& data, CookOptions& options, CookManifest& manifest,
                          std::string& error)
{
    options.data_folder = data.string();
    return read_cook_manifest(options, manifest, error);
}

// soxi's encoding, bits, rate, channels and sample count of a wave, one a line; what it
// said, after "soxi failed: ", when it fails.
std::string sample_soxi_fields(const std::string& wav, const std::string& log)
{
    const std::string fields = "for f in -e -b -r -c -s; do soxi $f '" + wav + "' || exit 1; done";
    if (std::system(("(" + fields + ") > '" + log + "' 2>&1").c_str()) != 0)
        return "soxi failed: " + qt_test::read_file(log);
    return qt_test::read_file(log);
}

// sox's peak and RMS levels of a wave in dB, one a line, as a cue's level clause states them.
std::string sample_sox_levels(const std::string& wav, const std::string& log)
{
    const std::string stats =
        "sox '" + wav + "' -n stats 2>&1 | awk '/^Pk lev dB/ {print $4} /^RMS lev dB/ {print $4}'";
    if (std::system((stats + " > '" + log + "'").c_str()) != 0)
        return "sox failed";
    return qt_test::read_file(log);
}

// A cue row's level clause as sox prints it.
std::string sample_cue_levels(bsexp::SexpRef entry)
{
    return std::string(bsexp::sexp_node_text(bsexp::sexp_value_by_key(entry, "peak-db"))) + "\n" +
           std::string(bsexp::sexp_node_text(bsexp::sexp_value_by_key(entry, "rms-db"))) + "\n";
}

TEST(SampleData, TheCookReadsEveryFile)
{
    std::filesystem::path data;
    std::string error;
    CookOptions options;
    CookManifest manifest;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error) &&
                read_sample_manifest(data, options, manifest, error))
        << error;
    // With the menus' start texture sets, the stage objects, the effects' sets and the six
    // sets of the talk (box, portraits and the bark's picture), and the sets of the
    // road's screens (name entry, club, schedule, area select, job; then the logo, title,
    // hangar, the fight's three, result, replay, garage menu, load screen and system menu).
    EXPECT_EQ(manifest.assets.size(), 34u + 6u + 5u + 11u);
    // A table line for every file under tables/.
    std::set<std::string> listed(manifest.tables.begin(), manifest.tables.end()), written;
    for (const auto& entry : std::filesystem::directory_iterator(data / "tables")) {
        written.insert("tables/" + entry.path().filename().string());
    }
    EXPECT_EQ(listed, written);
    // The fight's tables with its bark rules, the front end's start tables the sample lacked
    // before and the result screen's trophies.
    EXPECT_EQ(written.size(), 35u);
    std::set<std::int32_t> grids;
    for (const ManifestAsset& asset : manifest.assets) {
        SCOPED_TRACE(asset.file);
        if (asset.kind == "texture-set") {
            for (const CookPlanTexture& t : asset.textures) {
                EXPECT_TRUE(std::filesystem::is_regular_file(data / t.name)) << t.name;
            }
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(data / asset.file));
        std::string what;
        if (asset.kind == "model-set") {
            CookedModelSet set;
            ASSERT_TRUE(
                cook_model(options.data_folder, PackPlanItem{2, asset.asset, asset.file, 0}, set, error))
                << error;
            EXPECT_EQ(set.asset, asset.asset);
            ASSERT_EQ(set.objects.size(), 1u);
            EXPECT_EQ(set.objects[0].indices.size(), 36u);
            EXPECT_TRUE(validate_model_set(set, what)) << what;
            ASSERT_EQ(set.objects[0].sections.size(), 1u);
            EXPECT_TRUE(std::filesystem::is_regular_file(data / set.objects[0].sections[0].texture_name));
        } else if (asset.kind == "motion-set") {
            MotionSet set;
            ASSERT_TRUE(cook_motion_clips((data / asset.file).string(), set, error)) << error;
            EXPECT_EQ(set.asset, asset.asset);
            EXPECT_EQ(set.clips.size(), 1u);
            EXPECT_TRUE(validate_motion_set(set, what)) << what;
        } else if (asset.kind == "collision-grid") {
            grids.insert(asset.asset);
            CollisionGrid grid;
            ASSERT_TRUE(cook_collision_grid((data / asset.file).string(), grid, error)) << error;
            EXPECT_EQ(grid.cells.size(), 4096u);
            EXPECT_EQ(grid.floor_cells.size(), 1024u);
            EXPECT_EQ(grid.triangles.size(), 2u);
            EXPECT_TRUE(validate_collision_grid(grid, what)) << what;
        }
    }

    StageTable stages;
    ASSERT_TRUE(read_stage_table(stages, options.data_folder, error)) << error;
    EXPECT_EQ(stages.stages[0].name, "Sample yard day");
    EXPECT_EQ(grids.count(stages.stages[0].collision), 1u);
    EXPECT_EQ(stages.stages[0].entry_points.size(), 2u);

    FighterTable fighters;
    ASSERT_TRUE(read_fighter_assets(options.data_folder, fighters, error)) << error;
    EXPECT_EQ(fighters.body_models.size(), 2u);
    EXPECT_EQ(fighters.leg_models.size(), 2u);
    EXPECT_EQ(fighters.leg_graphs, (std::vector<std::int32_t>{0, 0}));
    ASSERT_EQ(fighters.graph_nodes.size(), 3u);
    EXPECT_EQ(fighters.graph_nodes[0].children, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(fighters.graph_nodes[1].children, (std::vector<std::int32_t>{-1}));
    // The versus fight's stock machines 1081 to 1083 are there, and a row for every loadout:
    // a story fight's own machine is added as the row after them, numbered as the loadout
    // after the last.
    ASSERT_EQ(fighters.builds.size(), 1085u);
    const std::string loadouts = qt_test::read_file(data / "tables" / "gantreks.sexp");
    std::size_t loadout_rows = 0;
    for (std::size_t at = loadouts.find("(gantrek "); at != std::string::npos;
         at = loadouts.find("(gantrek ", at + 1))
        ++loadout_rows;
    EXPECT_EQ(loadout_rows, fighters.builds.size());
    EXPECT_EQ(fighters.builds[1082].name, "Sample One");
    EXPECT_EQ(fighters.builds[1081].name, "Sample Two");
    EXPECT_EQ(fighters.leg_attachments.size(), 2u);
    ASSERT_EQ(fighters.weapon_blocks.size(), 1u);
    const WeaponBlock& block = fighters.weapon_blocks[0];
    EXPECT_TRUE(block.frames_present);
    EXPECT_TRUE(block.clip_present);
    ASSERT_EQ(block.clip_tracks.size(), 1u);
    EXPECT_EQ(block.clip_tracks[0].node, 1);
    EXPECT_EQ(block.clip_tracks[0].channel, 0x3fu);
    EXPECT_EQ(block.clip_tracks[0].first[0].values, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(block.clip_tracks[0].second[1].times, (std::vector<std::uint16_t>{0, 15, 30}));
    EXPECT_EQ(fighters.weapon_muzzles.size(), 1u);
    std::string what;
    EXPECT_TRUE(validate_fighter_table(fighters, what)) << what;

    std::vector<UiImageEntry> images;
    ASSERT_TRUE(read_ui_image_list(options, images, error)) << error;
    // And the label pictures, the HUD gauges' frame and bar, the pause's pictures and the
    // road screens' flat pictures.
    ASSERT_EQ(images.size(), 3u + 14u + 2u + std::size(kSamplePauseImages) + std::size(kSampleRoadImages));
    for (const UiImageEntry& image : images) {
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "ui/images" / image.file)) << image.file;
    }
    for (const char* name : {"bump_light", "yurayuraTest", "wave02", "muteki01"}) {
        EXPECT_TRUE(
            std::filesystem::is_regular_file(data / "textures/systemdata" / (std::string(name) + ".png")));
    }
}

// The fighters start on the yard's entry points and walk about its floor: the fight's own
// queries find the floor (y 0, facing up) under every entry point and under every whole unit
// of the yard's model, which reaches 32 units from the middle each way, both to stand on (its
// floor columns) and for a segment down through it (its cells, as a shot meets it).
TEST(SampleData, TheYardsFloorIsUnderItsEntryPointsAndTheWholeYard)
{
    std::filesystem::path data;
    std::string error;
    CookOptions options;
    CookManifest manifest;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error) &&
                read_sample_manifest(data, options, manifest, error))
        << error;
    StageTable stages;
    ASSERT_TRUE(read_stage_table(stages, options.data_folder, error)) << error;
    const auto asset =
        std::find_if(manifest.assets.begin(), manifest.assets.end(), [&](const ManifestAsset& a) {
            return a.kind == "collision-grid" && a.asset == stages.stages[0].collision;
        });
    ASSERT_NE(asset, manifest.assets.end());
    CollisionGrid entry;
    ASSERT_TRUE(cook_collision_grid((data / asset->file).string(), entry, error)) << error;
    BattleCollisionGrid grid;
    ASSERT_TRUE(load_stage_collision(grid, entry, error)) << error;

    constexpr std::int32_t kUnit = 65536;
    const auto floor_at = [&grid](float x, float z) {
        const std::int32_t fx = fixed::table_number_to_fixed(x), fz = fixed::table_number_to_fixed(z);
        std::int32_t height = 0;
        fixed::Vec3 normal{}, hit{};
        const std::uint32_t stood = collision_ground_height(grid, {fx, 0, fz}, height, normal);
        const std::int32_t met =
            collision_segment_faces(grid, {fx, 4 * kUnit, fz}, {fx, -4 * kUnit, fz}, hit);
        return stood != 0 && height == 0 && normal == fixed::Vec3{0, kUnit, 0} && met != 0 && hit.y >= 0 &&
               hit.y < kUnit;
    };
    ASSERT_EQ(stages.stages[0].entry_points.size(), 2u);
    for (const StageEntryPoint& point : stages.stages[0].entry_points) {
        EXPECT_EQ(point.point[1], 0.0f);
        EXPECT_TRUE(floor_at(point.point[0], point.point[2])) << point.point[0] << " " << point.point[2];
    }
    std::vector<std::string> missing;
    for (int x = -31; x <= 31; ++x) {
        for (int z = -31; z <= 31; ++z) {
            if (!floor_at(float(x), float(z)))
                missing.push_back(std::to_string(x) + " " + std::to_string(z));
        }
    }
    EXPECT_EQ(missing.size(), 0u) << "first at " << missing.front();
}

// Every table parses, and the game's own readers take the ones they read from the core pack.
TEST(SampleData, TheGameReadsItsTables)
{
    qt_test::TempDir dir;
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    PackBuilder builder;
    for (const auto& entry : std::filesystem::directory_iterator(data / "tables")) {
        SCOPED_TRACE(entry.path().string());
        bsexp::SexpDocument doc;
        EXPECT_TRUE(bsexp::read_sexp_file(entry.path().string(), doc, error)) << error;
        const std::string text = qt_test::read_file(entry.path());
        builder.add_entry(pack_kind_sexp, kPackNoId, "tables/" + entry.path().filename().string(),
                          std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    ASSERT_TRUE(qt_test::write_core_pack(builder, dir / "cooked", data, error)) << error;
    PackFile core;
    ASSERT_TRUE(pack_file_open(pack_file_path((dir / "cooked").string(), "core"), core, error)) << error;
    EXPECT_TRUE(load_rand_table(core, error)) << error;
    BattleData battle;
    std::vector<std::int32_t> leg_motions;
    EXPECT_TRUE(load_fighter_assets(battle, core, leg_motions, error)) << error;
    EXPECT_EQ(leg_motions.size(), 21u);
    pack_file_destroy(core);
}

TEST(SampleData, RouteGraphReadsForStageZero)
{
    std::filesystem::path data;
    std::string error;
    CookOptions options;
    CookManifest manifest;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error) &&
                read_sample_manifest(data, options, manifest, error))
        << error;
    ASSERT_EQ(manifest.nav_graphs.size(), 1u);
    EXPECT_EQ(manifest.nav_graphs[0].selectors, (std::vector<std::int32_t>{0}));
    bsexp::SexpDocument doc;
    ASSERT_TRUE(bsexp::read_sexp_file((data / manifest.nav_graphs[0].file).string(), doc, error)) << error;
    RouteGraph graph;
    EXPECT_TRUE(read_route_graph_document(graph, doc, error)) << error;
}

// Every picture opens in Pillow as RGBA of the size its texture line gives.
TEST(SampleData, PicturesOpenInPillowAtTheirSizes)
{
    if (std::string(QT_PIL_PYTHON).empty()) {
        GTEST_SKIP() << "no Python with Pillow";
    }
    qt_test::TempDir dir;
    std::string error;
    CookOptions options;
    CookManifest manifest;
    // One scale set more than the shared folder: a folder of its own.
    ASSERT_TRUE(make(dir / "data", error, 1) && read_sample_manifest(dir / "data", options, manifest, error))
        << error;
    std::string command = std::string("'") + QT_PIL_PYTHON +
                          "' -c \"import sys\nfrom PIL import Image\nfor p in sys.argv[1:]:\n"
                          "    im = Image.open(p)\n    print(im.mode, im.size[0], im.size[1])\"";
    std::string expected;
    std::size_t textures = 0;
    for (const ManifestAsset& asset : manifest.assets) {
        for (const CookPlanTexture& t : asset.textures) {
            command += " '" + (dir / "data" / t.name).string() + "'";
            expected += "RGBA " + std::to_string(t.width) + " " + std::to_string(t.height) + "\n";
            ++textures;
        }
    }
    // The sample's own, the menus' start sets, the effects' sets, the talk's, one scale set and
    // the road screens' sixteen sets.
    EXPECT_EQ(textures, 5u + 4u + 8u + 7u + 15u + 5u + 11u);
    const std::string log = (dir / "pillow.txt").string();
    ASSERT_EQ(std::system((command + " > '" + log + "'").c_str()), 0);
    EXPECT_EQ(qt_test::read_file(log), expected);
}

TEST(SampleData, SoundsAreSixteenBitPcm)
{
    if (std::system("command -v soxi > /dev/null") != 0) {
        GTEST_SKIP() << "no soxi";
    }
    qt_test::TempDir dir;
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    bsexp::SexpDocument doc;
    ASSERT_TRUE(bsexp::read_sexp_file((data / "audio/se/sample.sexp").string(), doc, error)) << error;
    for (const char* name : {"00.wav", "01.wav"}) {
        SCOPED_TRACE(name);
        const std::string wav = (data / "audio/se/sample" / name).string();
        EXPECT_EQ(sample_soxi_fields(wav, (dir / "soxi.txt").string()),
                  "Signed Integer PCM\n16\n22050\n1\n4410\n");
    }
    // Each cue's level clause against sox's own measure of its file.
    std::uint32_t cue = 0;
    for (bsexp::SexpRef entry = bsexp::sexp_first_child(bsexp::sexp_top_form(doc, 0));
         bsexp::sexp_node_valid(entry); entry = bsexp::sexp_next_sibling(entry)) {
        if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(entry), "cue")) {
            continue;
        }
        const std::string wav = (data / "audio/se/sample" / ("0" + std::to_string(cue++) + ".wav")).string();
        EXPECT_EQ(sample_sox_levels(wav, (dir / "stats.txt").string()), sample_cue_levels(entry)) << wav;
    }
    EXPECT_EQ(cue, 2u);
}

// The seat-driven fighters' fight bank: 50 cue rows, a wave only for the cannon's muzzle
// cue 44, a 0.1 s 16-bit tone whose level clause sox measures the same.
TEST(SampleData, TheFightBankHasAToneOnlyForTheShotsCue)
{
    if (std::system("command -v soxi > /dev/null") != 0) {
        GTEST_SKIP() << "no soxi";
    }
    qt_test::TempDir dir;
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    bsexp::SexpDocument doc;
    ASSERT_TRUE(bsexp::read_sexp_file((data / "audio/se/battle_player.sexp").string(), doc, error)) << error;
    std::vector<std::int32_t> indices, with_files;
    for (bsexp::SexpRef entry = bsexp::sexp_first_child(bsexp::sexp_top_form(doc, 0));
         bsexp::sexp_node_valid(entry); entry = bsexp::sexp_next_sibling(entry)) {
        if (!bsexp::sexp_symbol_equals(bsexp::sexp_first_child(entry), "cue")) {
            continue;
        }
        const std::int32_t index =
            std::stoi(std::string(bsexp::sexp_node_text(bsexp::sexp_value_by_key(entry, "index"))));
        indices.push_back(index);
        const bsexp::SexpRef file = bsexp::sexp_value_by_key(entry, "file");
        if (!bsexp::sexp_node_valid(file)) {
            continue;
        }
        with_files.push_back(index);
        const std::string wav = (data / std::string(bsexp::sexp_node_text(file))).string();
        EXPECT_EQ(sample_soxi_fields(wav, (dir / "soxi.txt").string()),
                  "Signed Integer PCM\n16\n22050\n1\n2205\n");
        EXPECT_EQ(sample_sox_levels(wav, (dir / "stats.txt").string()), sample_cue_levels(entry)) << wav;
        EXPECT_EQ(std::string(bsexp::sexp_node_text(bsexp::sexp_value_by_key(entry, "is3d"))), "1");
    }
    std::vector<std::int32_t> all(50);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = std::int32_t(i);
    }
    EXPECT_EQ(indices, all);
    EXPECT_EQ(with_files, std::vector<std::int32_t>{44});
}

// Pillow counts the column runs of ink the lettering cut looks for: red on the thin
// labels and digits, yellow inside a button's margins.
TEST(SampleData, LabelPicturesHoldOneInkRunPerLetter)
{
    if (std::string(QT_PIL_PYTHON).empty()) {
        GTEST_SKIP() << "no Python with Pillow";
    }
    qt_test::TempDir dir;
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    const std::string script =
        "import sys\nfrom PIL import Image\n"
        "for p, yellow in ((sys.argv[1], 0), (sys.argv[2], 0), (sys.argv[3], 1)):\n"
        "    im = Image.open(p).convert('RGBA'); w, h = im.size; px = im.load()\n"
        "    mx, my = (6, 7) if yellow else (0, 0)\n"
        "    def ink(r, g, b, a): return (a >= 128 and r > 150 and g > 110 and b < 90) if yellow else "
        "(a > 100 and r > 140)\n"
        "    cols = [any(ink(*px[x, y]) for y in range(my, h - my)) for x in range(mx, w - mx)]\n"
        "    print(sum(1 for i, c in enumerate(cols) if c and (i == 0 or not cols[i - 1])))\n";
    const std::filesystem::path labels = data / "ui/images/labels";
    const std::string log = (dir / "runs.txt").string();
    const std::string command = std::string("'") + QT_PIL_PYTHON + "' -c \"" + script + "\" '" +
                                (labels / "1618.png").string() + "' '" + (labels / "3737.png").string() +
                                "' '" + (labels / "2108.png").string() + "' > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << qt_test::read_file(log);
    EXPECT_EQ(qt_test::read_file(log), "4\n1\n4\n");
}

TEST(SampleData, ModelsAreValidGltf)
{
    const std::string modules = QT_GLTF_VALIDATOR_MODULES;
    if (modules.empty() || !std::filesystem::exists(std::filesystem::path(modules) / "gltf-validator")) {
        GTEST_SKIP() << "no glTF validator";
    }
    qt_test::TempDir dir;
    std::filesystem::path data;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(data, error)) << error;
    std::string command = "NODE_PATH='" + modules + "' node '" + QT_GLTF_VALIDATE + "'";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() == ".gltf") {
            command += " '" + entry.path().string() + "'";
        }
    }
    EXPECT_EQ(std::system((command + " > '" + (dir / "log").string() + "' 2>&1").c_str()), 0)
        << qt_test::read_file(dir / "log");
}

// The shared folder is the first run.
TEST(SampleData, TwoRunsGiveTheSameBytes)
{
    std::filesystem::path first;
    std::string error;
    ASSERT_TRUE(qt_test::shared_sample_data(first, error)) << error;
    qt_test::TempDir dir;
    ASSERT_TRUE(make(dir / "two", error)) << error;
    const auto one = tree_of(first);
    EXPECT_TRUE(one.contains("manifest.sexp"));
    EXPECT_EQ(one, tree_of(dir / "two"));
}

TEST(SampleData, AFolderWithFilesIsRefusedUntouched)
{
    qt_test::TempDir dir;
    qt_test::write_file(dir / "data/keep.txt", "mine");
    std::string error;
    EXPECT_FALSE(make(dir / "data", error));
    EXPECT_EQ(error,
              "sample data: " + (dir / "data").string() + " is not an empty folder; nothing was written");
    const auto tree = tree_of(dir / "data");
    EXPECT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree.at("keep.txt"), "mine");
}

} // namespace
