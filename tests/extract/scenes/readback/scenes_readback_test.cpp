// The five scene tables, written by the family on a made-up executable, packed into a
// core pack and read back by the game's own readers.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/hud/bark_table.h"
#include "battle/hud/barks_table_load.h"
#include "cook/readers/cook_manifest_reader.h"
#include "extract/families.h"
#include "game_tables_fixture.h"
#include "packs/pack_builder.h"
#include "packs/pack_file.h"
#include "packs/pack_format.h"
#include "sexp/sexp.h"
#include "sexp/sexp_parser.h"
#include "support/core_pack.h"
#include "world/data/scene_ending.h"
#include "world/fixed/fixed_point.h"
#include "world_loaders/scene_cameras.h"
#include "world_loaders/scene_ending_loader.h"
#include "world_loaders/stage_camera_tables.h"

namespace {

using namespace tables_test;

// The blocks are spaced so that none overlaps another. The root's keys and values share the
// camera's two blocks, starting 0x100 bytes in.
constexpr std::uint32_t kBackCamera = 0x300000;
constexpr std::uint32_t kBackRoot = 0x300040;
constexpr std::uint32_t kBackKeys = 0x301000;
constexpr std::uint32_t kBackValues = 0x302000;
constexpr std::uint32_t kBackRail = 0x303000;
constexpr std::uint32_t kBackZones = 0x304000;

// Scene 7: a camera of eight one-value curves and a root with rotation and translation,
// the last translation curve keyed; rail 2 with two points and zones; barks; a trophy;
// shot 0xa; beeps.
XbeImage readback_xbe()
{
    XbeImage xbe = game_tables_xbe();
    // Scene rows are 12 bytes: camera address, root address and the relative byte. Scene 7 is
    // therefore at 0x258E68 + 84 = 0x258EBC.
    const std::uint32_t row = 0x258E68 + 12 * 7;
    poke_u32(xbe, row, kBackCamera);
    poke_u32(xbe, row + 4, kBackRoot);
    poke_u8(xbe, row + 8, 1);
    poke_i32(xbe, kBackCamera, 90);
    poke_u32(xbe, kBackCamera + 8, kBackKeys);
    poke_u32(xbe, kBackCamera + 12, kBackValues);
    // Each curve takes one key word, 0x0001 for a single value, and one float. The values run from
    // 0.5 to 7.5, so a curve read out of order shows.
    for (std::uint32_t k = 0; k < 8; ++k) {
        poke_u16(xbe, kBackKeys + 2 * k, 0x0001);
        poke_f32(xbe, kBackValues + 4 * k, 0.5f + static_cast<float>(k));
    }
    // These flags give the root both rotation and translation, six curves in a row from the two
    // addresses below.
    poke_u32(xbe, kBackRoot + 4, 0x07E0);
    poke_u32(xbe, kBackRoot + 8, kBackKeys + 0x100);
    poke_u32(xbe, kBackRoot + 12, kBackValues + 0x100);
    // rotate x y z, translate x y: one value each; translate z: kind 0x2000, keys 0 and 30.
    for (std::uint32_t k = 0; k < 5; ++k) {
        poke_u16(xbe, kBackKeys + 0x100 + 2 * k, 0x0001);
        poke_f32(xbe, kBackValues + 0x100 + 4 * k, 1.0f + static_cast<float>(k));
    }
    // The sixth curve's key word is at 0x100 + 2 * 5 = 0x10A. It joins kind 0x2000 with a key
    // count of 2, and the two key times follow it directly.
    poke_u16(xbe, kBackKeys + 0x10A, 0x2002);
    poke_u16(xbe, kBackKeys + 0x10C, 0);
    poke_u16(xbe, kBackKeys + 0x10E, 30);
    // This curve has three values for its two keys. They start at 0x100 + 4 * 5 = 0x114, right
    // after the five single values.
    const float z[] = {2, 4, 8};
    for (std::uint32_t k = 0; k < 3; ++k)
        poke_f32(xbe, kBackValues + 0x114 + 4 * k, z[k]);

    // Rail rows are 8 bytes, so rail 2 is 16 bytes in, and its count is in the word after the
    // address.
    poke_u32(xbe, 0x2329F8 + 16, kBackRail);
    poke_i32(xbe, 0x2329FC + 16, 2);
    const float points[] = {1.5f, 2, -3, -4, 0.25f, 0};
    for (std::uint32_t k = 0; k < 6; ++k)
        poke_f32(xbe, kBackRail + 4 * k, points[k]);
    poke_u32(xbe, 0x232AD8 + 8, kBackZones);
    for (std::uint32_t k = 0; k < 5; ++k) {
        // The zones are (0 9), (10 19) and so on to (40 49).
        poke_i32(xbe, kBackZones + 8 * k, static_cast<std::int32_t>(10 * k));
        poke_i32(xbe, kBackZones + 8 * k + 4, static_cast<std::int32_t>(10 * k + 9));
    }

    // Entries 0 and 34 are the two ends of the list of 35, so a list that is short or shifted by
    // one fails.
    poke_u16(xbe, 0x203768, 0xFFFF);
    poke_u16(xbe, 0x203768 + 2 * 34, 2);
    // The three chance lists get their value at different positions, 0, 3 and 34, so lists taken
    // for one another would show.
    poke_f32(xbe, 0x2037B0, 0.1f);
    poke_f32(xbe, 0x203840 + 4 * 3, 0.5f);
    poke_f32(xbe, 0x2038D0 + 4 * 34, 0.75f);
    poke_u32(xbe, 0x2430CC + 4, 0xD5A010);

    // One trophy pair, 4 and 2, then a pair of -1 that does not reach the written map.
    poke_i32(xbe, 0x249D28, 4);
    poke_i32(xbe, 0x249D2C, 2);
    poke_i32(xbe, 0x249D30, -1);
    poke_i32(xbe, 0x249D34, -1);

    const std::uint32_t shot = 0x242E90 + 52 * 2;
    poke_f32(xbe, shot, 240);
    poke_f32(xbe, shot + 4, 0.5f);
    poke_f32(xbe, shot + 8, 200);
    poke_f32(xbe, shot + 12, 30);
    poke_i32(xbe, shot + 16, 3);
    const std::int32_t papers[] = {5, 10, -1, 20, 6};
    for (std::uint32_t k = 0; k < 5; ++k)
        poke_i32(xbe, shot + 20 + 4 * k, papers[k]);
    // The last paper frame and the paper end frame are bytes, unlike the five words before them.
    poke_u8(xbe, shot + 40, 255);
    poke_u8(xbe, shot + 41, 40);
    poke_u32(xbe, shot + 44, 0xD60000);
    poke_f32(xbe, shot + 48, 12);
    const std::int32_t beeps[] = {100, 200, -1};
    for (std::uint32_t k = 0; k < 3; ++k)
        poke_i32(xbe, 0x1B5B14 + 4 * k, beeps[k]);
    return xbe;
}

// The order matters: the cook test compares its table list with this one element by element. The
// names also decide which files SetUp packs.
const char* const kReadbackFiles[] = {"scene_cameras", "camera_rails", "barks", "trophies", "scene_ending"};

// Runs the whole path anew for each test: made-up executable, extracted tables, core pack, opened
// pack. The tests then read core_, or the files and manifest entries of the extraction itself.
class ScenesReadback : public testing::Test {
protected:
    // The executable, output folder and family name have to be set before extraction, and the
    // tables must be on disk before they are packed. A fatal failure here keeps the test body from
    // running on a pack that was not opened.
    void SetUp() override
    {
        disc_.xbe = readback_xbe();
        context_.out_dir = (dir_ / "data").string();
        manifest_.family = "scenes";
        // Keeps the family's printed output out of the test log. The result is held in ran and
        // asserted only after the capture has ended, so a failed run does not leave stdout
        // captured.
        testing::internal::CaptureStdout();
        const bool ran = extract::extract_scenes(disc_, context_, manifest_);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ran);
        PackBuilder builder;
        for (const char* name : kReadbackFiles) {
            // One string serves as the path below the data folder and as the name of the pack
            // entry, such as tables/barks.sexp.
            const std::string entry = std::string("tables/") + name + ".sexp";
            const std::string text = qt_test::read_file(dir_ / "data" / entry);
            builder.add_entry(pack_kind_sexp, kPackNoId, entry,
                              std::vector<std::uint8_t>(text.begin(), text.end()));
        }
        std::string error;
        ASSERT_TRUE(qt_test::write_core_pack(builder, dir_ / "cooked", dir_ / "data", error)) << error;
        ASSERT_TRUE(pack_file_open((dir_ / "cooked/core.pack").string(), core_, error)) << error;
    }

    // Members are destroyed in reverse order, so core_ goes before the directory object that its
    // file lies under.
    qt_test::TempDir dir_;
    GameDisc disc_;
    ExtractContext context_;
    FamilyManifest manifest_;
    PackFile core_;
};

TEST_F(ScenesReadback, TheBattleCameraTakesTheSceneCamerasAndRails)
{
    StageCameraTables tables;
    std::string error;
    ASSERT_TRUE(load_battle_camera_tables(tables, core_, error)) << error;
    EXPECT_TRUE(tables.loaded);
    const SceneCameraEntry& scene = tables.scenes[7];
    EXPECT_EQ(scene.present, 1);
    EXPECT_EQ(scene.relative, 1);
    EXPECT_EQ(scene.duration, 90);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(scene.curves[k].present, 1) << k;
        EXPECT_EQ(scene.curves[k].kind, 0u) << k;
        EXPECT_EQ(scene.curves[k].values, std::vector<float>{0.5f + static_cast<float>(k)}) << k;
    }
    // Row 6 was left zero, and a scene without a camera or root reads as not present.
    EXPECT_EQ(tables.scenes[6].present, 0);
    ASSERT_EQ(tables.rails[2].size(), 2u);
    EXPECT_EQ(tables.rails[2][0].x, 1.5f);
    EXPECT_EQ(tables.rails[2][0].y, 2.0f);
    // Stored as -3; the table holds the port frame's z, so the sign is already turned when the
    // reader gets it.
    EXPECT_EQ(tables.rails[2][0].z, 3.0f);
    EXPECT_EQ(tables.rails[2][1].x, -4.0f);
    EXPECT_EQ(tables.rails[2][1].y, 0.25f);
    EXPECT_EQ(tables.rails[2][1].z, 0.0f);
    EXPECT_TRUE(tables.rails[0].empty());
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(tables.zones[2][k].first, static_cast<std::int32_t>(10 * k)) << k;
        EXPECT_EQ(tables.zones[2][k].end, static_cast<std::int32_t>(10 * k + 9)) << k;
        EXPECT_EQ(tables.zones[1][k].end, 0) << k;
    }

    // The scene cameras can also be loaded without the rails; both ways must give the same curve
    // from the same pack.
    std::array<SceneCameraEntry, kSceneCameraCount> alone;
    ASSERT_TRUE(load_scene_cameras(alone, core_, error)) << error;
    EXPECT_EQ(alone[7].curves[4].values, scene.curves[4].values);
}

TEST_F(ScenesReadback, TheStageTakesTheRootTracksInFixedPoint)
{
    SceneRootTracks tracks;
    std::string error;
    ASSERT_TRUE(load_stage_scene_cameras(tracks, core_, error)) << error;
    EXPECT_EQ(tracks.durations[7], 90);
    const SceneRootTracks::Scene& scene = tracks.scenes[7];
    ASSERT_EQ(scene.present, 1);
    ASSERT_EQ(scene.has_rotate, 1);
    // Rotation about y is the second curve, negated.
    EXPECT_EQ(scene.rotate.values, std::vector<std::int32_t>{fixed::table_number_to_fixed(-2.0f)});
    // The stored singles are 1 2 3 for rotation and 4 5 for translation x and y. Translation x
    // keeps its sign while y and z are negated, so 5 returns as -5 and the keyed 2 4 8 as -2 -4
    // -8.
    EXPECT_EQ(scene.translate[0].values, std::vector<std::int32_t>{fixed::table_number_to_fixed(4.0f)});
    EXPECT_EQ(scene.translate[1].values, std::vector<std::int32_t>{fixed::table_number_to_fixed(-5.0f)});
    EXPECT_EQ(scene.translate[2].kind, 0x2000u);
    EXPECT_EQ(scene.translate[2].times, (std::vector<std::int16_t>{0, 30}));
    EXPECT_EQ(scene.translate[2].values, (std::vector<std::int32_t>{fixed::table_number_to_fixed(-2.0f),
                                                                    fixed::table_number_to_fixed(-4.0f),
                                                                    fixed::table_number_to_fixed(-8.0f)}));
}

TEST_F(ScenesReadback, TheEndingTakesItsShotsAndBeeps)
{
    SceneEnding ending;
    std::string error;
    ASSERT_TRUE(load_scene_ending(ending, core_, error)) << error;
    EXPECT_EQ(ending.loaded, 1);
    const SceneEnding::Shot& shot = ending.shots[0xa - SceneEnding::kFirstState];
    // Times come back in 16.16: 240 ticks are 240 << 16, and the fade-in of 0.5 is 0x8000.
    EXPECT_EQ(shot.length, 240 << 16);
    EXPECT_EQ(shot.fade_in, 0x8000);
    EXPECT_EQ(shot.fade_out_at, 200 << 16);
    EXPECT_EQ(shot.capture, 30 << 16);
    EXPECT_EQ(shot.script_at, 12 << 16);
    EXPECT_EQ(shot.route, 3);
    // The stored address 0xD60000 comes back as 1, not as the address itself.
    EXPECT_EQ(shot.script, 1);
    // Ids and frames alternate in the table, 5 10 -1 20 6 255, and the reader parts them into two
    // arrays. The second paper has id -1 yet keeps its frame 20.
    EXPECT_EQ(shot.paper_ids[0], 5);
    EXPECT_EQ(shot.paper_frames[0], 10);
    EXPECT_EQ(shot.paper_ids[1], -1);
    EXPECT_EQ(shot.paper_frames[1], 20);
    EXPECT_EQ(shot.paper_ids[2], 6);
    EXPECT_EQ(shot.paper_frames[2], 255);
    EXPECT_EQ(shot.paper_end_frame, 40);
    EXPECT_EQ(ending.shots[0].script, 0); // 0x0 is no script
    // The count includes the closing -1, so two beeps give 3.
    EXPECT_EQ(ending.beep_count, 3);
    EXPECT_EQ(ending.beeps[0], 100);
    EXPECT_EQ(ending.beeps[1], 200);
    EXPECT_EQ(ending.beeps[2], -1);
}

TEST_F(ScenesReadback, TheHudTakesTheBarkRules)
{
    hud::BarkTable table;
    std::string error;
    ASSERT_TRUE(hud::barks_table_load(table, core_, error)) << error;
    EXPECT_TRUE(table.loaded);
    EXPECT_EQ(table.speaker_rules[0], -1);
    EXPECT_EQ(table.speaker_rules[34], 2);
    EXPECT_EQ(table.speaker_rules[1], 0);
    // Compared exactly: the 0.1 in the text must parse back to the very float that was stored.
    EXPECT_EQ(table.chance_human[0], 0.1f);
    EXPECT_EQ(table.chance_fixed_opponent[3], 0.5f);
    EXPECT_EQ(table.chance_ai[34], 0.75f);
    EXPECT_EQ(table.ranker_defeat_scripts[0], 0);
    EXPECT_EQ(table.ranker_defeat_scripts[1], 0xD5A010);
    EXPECT_EQ(table.ranker_defeat_scripts[2], 0);
}

TEST_F(ScenesReadback, TheTrophyMapParses)
{
    const bsexp::SexpDocument doc = bsexp::sexp_parse(qt_test::read_file(dir_ / "data/tables/trophies.sexp"));
    ASSERT_TRUE(doc.ok);
    ASSERT_EQ(bsexp::sexp_top_form_count(doc), 1u);
    const bsexp::SexpRef map = bsexp::sexp_top_form(doc, 0);
    EXPECT_TRUE(bsexp::sexp_symbol_equals(bsexp::sexp_nth_child(map, 0), "trophy-map"));
    // The head symbol and one pair, so the closing -1 pair was not written as a third child.
    ASSERT_EQ(bsexp::sexp_child_count(map), 2u);
    const bsexp::SexpRef pair = bsexp::sexp_nth_child(map, 1);
    EXPECT_EQ(bsexp::sexp_node_int(bsexp::sexp_nth_child(pair, 0)), 4);
    EXPECT_EQ(bsexp::sexp_node_int(bsexp::sexp_nth_child(pair, 1)), 2);
}

TEST_F(ScenesReadback, TheCookListsTheFiveTables)
{
    // The manifest is written into the data folder after the extraction, since the cook's reader
    // looks for it there.
    std::string text = ";; scenes\n";
    for (const std::string& line : manifest_.entries)
        text += line + "\n";
    qt_test::write_file(dir_ / "data/manifest.sexp", text);
    CookOptions options;
    options.data_folder = context_.out_dir;
    CookManifest manifest;
    std::string error;
    ASSERT_TRUE(read_cook_manifest(options, manifest, error)) << error;
    std::vector<std::string> want;
    for (const char* name : kReadbackFiles)
        want.push_back(std::string("tables/") + name + ".sexp");
    // An equal vector means the same five names in the same order, with no table missing or listed
    // twice.
    EXPECT_EQ(manifest.tables, want);
}

} // namespace
