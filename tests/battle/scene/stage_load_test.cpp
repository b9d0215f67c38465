/*
 * Runs stage_load from start to finish on small packs written to a scratch location, with a
 * recording renderer in place of a real one. A test first calls write(), which fills the manifest,
 * the packs and the core tables, writes them out and initialises the scenery. It then calls
 * load(), which runs the loader and keeps its result, its error text and what it printed. The
 * checks compare the scenery, the texture cache and the recorded uploads with the pack contents,
 * and confirm that the library holds no open pack after success or failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/scene/scene_services.h"
#include "battle/scene/scenery.h"
#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "packs/pack_entry_writer.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"
#include "packs/stage_table.h"

namespace {

// The order counts: position k here is compared with scenery.system_textures[k], and position 2 is
// the name that write(false) leaves out.
constexpr const char* kStageLoadSystemNames[] = {
    "textures/systemdata/bump_light.png", "textures/systemdata/yurayuraTest.png",
    "textures/systemdata/wave02.png", "textures/systemdata/muteki01.png"};

// The entry gets the characters of the text without a terminating null, so an empty string gives
// an entry of zero bytes that still exists under its name.
void stage_load_add_sexp(PackBuilder& pack, const std::string& name, const std::string& text)
{
    pack.add_entry(pack_kind_sexp, kPackNoId, name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Leaves texture_set at its default. A model set that needs textures has it assigned afterwards,
// as set 700 does with 701.
ManifestEntry stage_load_entry(const char* kind, const char* pack, std::int32_t first, std::int32_t count,
                               const char* dir = "")
{
    ManifestEntry entry;
    entry.kind = kind;
    entry.pack = pack;
    entry.dir = dir;
    entry.first_slot = first;
    entry.slot_count = count;
    return entry;
}

// Tiny packs for selector 3: its model set 700 of two objects (textures from set 701) and the
// stage objects' sets in "stage_3", one build on empty part packs, and a "battle" pack with
// the system textures and set 1557's one texture.
class StageLoadTest : public ::testing::Test {
protected:
    // Passing false for with_wave leaves one system texture out of the battle pack, and false for
    // with_battle leaves out the whole pack. Everything has to be added before packs.write near
    // the end, since that call is what turns the builders into files the library can open.
    void write(bool with_wave = true, bool with_battle = true)
    {
        AssetManifest& manifest = *packs.manifest;
        manifest[700] = stage_load_entry("model-set", "stage_3", 5000, 2);
        manifest[700].texture_set = 701;
        manifest[701] = stage_load_entry("texture-set", "stage_3", 9000, 2, "s3");
        manifest[1557] = stage_load_entry("texture-set", "battle", 100, 1, "fx");
        // No pack receives a texture from the directory "absent". The set is there to show that
        // its name is still listed at slot 110 while nothing is uploaded for it.
        manifest[1589] = stage_load_entry("texture-set", "battle", 110, 1, "absent");
        // First slots are spread by id, for example 6520 for set 520, so these one-object sets do
        // not overlap each other or the stage's slots from 5000. Sets 520 to 522 are the ones
        // named by the asset-sets form further down.
        for (std::int32_t id : {520, 521, 522, 214}) {
            manifest[id] = stage_load_entry("model-set", "stage_3", 6000 + id, 1);
            qt_test::add_model_set(packs.packs["stage_3"], qt_test::tiny_model_set(id, {{}}));
        }
        qt_test::add_model_set(packs.packs["stage_3"], qt_test::tiny_model_set(700, {{"s3/00.png"}, {}}));
        // Selector 5 shares model set 700 with selector 3, but the set is read from the pack of
        // the selector. This second copy names no textures, so row 5 can load without any in its
        // own pack.
        qt_test::add_model_set(packs.packs["stage_5"], qt_test::tiny_model_set(700, {{}, {}}));
        qt_test::add_texture(packs.packs["stage_3"], "s3/00.png", kPackTextureBc1, 8, 8, 2);
        qt_test::add_texture(packs.packs["stage_3"], "s3/01.png", kPackTextureBc3, 4, 4, 1);
        for (const char* name : kStageLoadSystemNames) {
            if (with_wave || std::string(name) != kStageLoadSystemNames[2])
                qt_test::add_texture(packs.packs["battle"], name, kPackTextureBc7, 4, 4, 1);
        }
        qt_test::add_texture(packs.packs["battle"], "fx/00.png", kPackTextureBc1, 4, 4, 1);
        // The texture calls above have already created the builder by indexing, so it has to be
        // erased again here, and the name is also listed as unwritten.
        if (!with_battle) {
            packs.packs.erase("battle");
            packs.unwritten = {"battle"};
        }
        // Indexing alone inserts an empty builder, which is enough for the body and leg class 0 of
        // the stock build.
        packs.packs["body_0"];
        packs.packs["leg_0"];

        FighterTable& fighters = packs.fighter_table.emplace();
        fighters.body_classes = {0};
        fighters.leg_classes = {0};
        FighterBuild stock;
        stock.body = 0;
        stock.leg = 0;
        stock.name = "stock";
        fighters.builds = {stock};

        StageTable stages;
        StageEntry& stage = stages.stages[3];
        stage.name = "harbour";
        stage.model_set = 700;
        // The second entry point has clearly different numbers, so using it in place of the first
        // would show in both the printed position and the heading.
        stage.entry_points = {{{1.5f, 2.0f, -3.25f}, 0.75f}, {{9.0f, 9.0f, 9.0f}, 0.0f}};
        stage.objects.resize(2);
        // Row 5 is copied only once row 3 is complete, so it takes over the model set and both
        // objects. Only the name and the entry points are changed afterwards.
        stages.stages[5] = stage;
        stages.stages[5].name = "bare";
        stages.stages[5].entry_points.clear();
        PackEntryWriter writer;
        encode_stage_table_payload(writer, stages);
        packs.core.add_entry(pack_kind_stage_table, kPackNoId, "stages", std::move(writer.bytes));
        stage_load_add_sexp(packs.core, "tables/stage_lighting.sexp", "(lighting (selector 3))");
        stage_load_add_sexp(packs.core, "tables/tournaments.sexp", "");
        stage_load_add_sexp(packs.core, "tables/day_schedule.sexp", "");
        stage_load_add_sexp(packs.core, "tables/stage_props.sexp",
                            "(stage-props (selector 0) (placements (prop (model 1))))\n"
                            "(asset-sets (props 520 520 520 520 520 520 520 520) (craft 521 521) "
                            "(sky 522 522))\n"
                            "(route (address 0x100) (segment (0 0 0) (1 0 0) (2 0 0) (3 0 0)))\n");
        std::string error;
        ASSERT_TRUE(packs.write(error)) << error;
        scenery_init(scenery);
    }

    // Clears the error first so that a text left by an earlier call cannot satisfy a check. gtest
    // allows one capture per stream at a time, so both captures have to be ended here before the
    // function returns.
    bool load(std::int32_t selector, std::int32_t build, const std::vector<FighterBuild>& extra)
    {
        error.clear();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ok = stage_load(scenery, recording.renderer, packs.library, selector, build, error, extra);
        err = testing::internal::GetCapturedStderr();
        out = testing::internal::GetCapturedStdout();
        return ok;
    }

    qt_test::ScenePacks packs;
    qt_test::RecordingRenderer recording;
    Scenery scenery;
    std::string error;
    std::string out;
    std::string err;
};

TEST_F(StageLoadTest, FillsTheSceneryAndClosesEveryPack)
{
    write();
    FighterBuild extra;
    extra.body = 0;
    extra.leg = 0;
    extra.colour = 4;
    // The table written by write() has only build row 0. Asking for build 1 works because the
    // extra build is appended before the row is looked up.
    ASSERT_TRUE(load(3, 1, {extra})) << error;
    // Nothing is printed to stderr although the texture of set 1589 is in no pack. A listed set's
    // missing texture is skipped quietly, unlike a missing system texture.
    EXPECT_EQ(err, "");
    // The appended build is build 1 for the fighter of slot 0.
    EXPECT_EQ(out, "build 1 : body class 0, leg class 0, weapon classes -1 -1 -1 -1, colour 4\n"
                   "stage 3 harbour: 2 objects; fighter at 1.50 2.00 -3.25\n");
    ASSERT_EQ(scenery.fighter_table.builds.size(), 2u);
    EXPECT_EQ(scenery.fighter_table.builds[1].colour, 4);
    EXPECT_EQ(scenery.fighters[0].build, 1);
    EXPECT_EQ(scenery.fighter_builds[0], 1);
    EXPECT_EQ(scenery.stage, 3);
    EXPECT_EQ(scenery.fighter_heading, 0.75f);
    EXPECT_EQ(scenery.manifest.count(700), 1u);
    EXPECT_EQ(scenery.stage_table.stages[3].name, "harbour");
    // The row pointer refers to the scenery's own copy of the stage table, so replacing that table
    // would leave the pointer dangling.
    EXPECT_EQ(scenery.stage_model_set.row, &scenery.stage_table.stages[3]);
    EXPECT_EQ(scenery.stage_model_set.texture_base, 9000);
    EXPECT_EQ(scenery.stage_record.asset_set_sky[1], 522);

    // The stage's set first, then the fight's listed sets, then the others.
    EXPECT_EQ(scenery.texture_names,
              (TextureNameMap{
                  {100, "fx/00.png"}, {110, "absent/00.png"}, {9000, "s3/00.png"}, {9001, "s3/01.png"}}));
    const std::map<std::string, std::int32_t, std::less<>>& ids = scenery.texture_cache.ids;
    for (const char* name : {"s3/00.png", "s3/01.png", "fx/00.png"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ids.count(name), 1u);
        EXPECT_GE(ids.find(name)->second, 1);
    }
    EXPECT_EQ(ids.count("absent/00.png"), 0u);
    for (int k = 0; k < Scenery::kSystemTextures; ++k) {
        SCOPED_TRACE(k);
        const RecordedTexture* texture = recorder_texture(recording.record, scenery.system_textures[k]);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->code, 2); // BC7
        EXPECT_EQ(ids.find(kStageLoadSystemNames[k])->second, scenery.system_textures[k]);
    }
    // Seven uploads: two for the stage set, one for set 1557 and four system textures. A higher
    // number would mean that a texture was uploaded twice.
    EXPECT_EQ(recording.record.textures.size(), 7u);
    EXPECT_EQ(scenery.texture_cache.pack, nullptr);

    // This count has to be checked before the next line, because get() opens the battle pack again
    // and puts it back in the cache.
    EXPECT_EQ(packs.library.cached_count(), 0u);
    EXPECT_NE(packs.library.get("battle", error), nullptr) << error;
    EXPECT_TRUE(packs.library.is_cached("battle"));
}

TEST_F(StageLoadTest, WithoutEntryPointsTheFighterStandsAtTheOrigin)
{
    write();
    ASSERT_TRUE(load(5, 0, {})) << error;
    EXPECT_EQ(out, "build 0 stock: body class 0, leg class 0, weapon classes -1 -1 -1 -1, colour 0\n"
                   "stage 5 bare: 2 objects; fighter at 0.00 0.00 0.00\n");
    EXPECT_EQ(scenery.fighter_heading, 0.0f);
}

TEST_F(StageLoadTest, AMissingSystemTextureIsOneLineAndMinusOne)
{
    write(false);
    // The load still succeeds. Only the missing position becomes -1, and the texture after it gets
    // a proper id, so one gap does not shift or stop the rest.
    ASSERT_TRUE(load(3, 0, {})) << error;
    EXPECT_EQ(err, "texture: no textures/systemdata/wave02.png in pack " +
                       pack_file_path(packs.cooked.string(), "battle") + "\n");
    EXPECT_EQ(scenery.system_textures[2], -1);
    EXPECT_GE(scenery.system_textures[3], 1);
}

// Without the battle pack the load stops with the library's text; the stage pack's textures
// stay made and no pack stays open.
TEST_F(StageLoadTest, AMissingBattlePackFailsTheLoad)
{
    write(true, false);
    // The expected text is taken from the library itself, so this test stays valid if the
    // library's wording changes.
    std::string expected;
    EXPECT_EQ(packs.library.get("battle", expected), nullptr);
    EXPECT_FALSE(load(3, 0, {}));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(out.find("stage 3"), std::string::npos) << out;
    // s3/01.png belongs to the stage pack, so finding it in the cache shows that the stage's
    // textures are loaded before the battle pack is needed.
    EXPECT_EQ(scenery.texture_cache.ids.count("s3/01.png"), 1u);
    EXPECT_EQ(packs.library.cached_count(), 0u);
}

TEST_F(StageLoadTest, FailuresKeepTheirText)
{
    write();
    // The stdout column is empty in these rows, which means that the selector and the build row
    // are both checked before the first line is printed. Build 2 fails because only row 0 exists
    // and no extra builds are passed.
    const struct {
        std::int32_t selector;
        std::int32_t build;
        const char* error;
        const char* out;
    } cases[] = {
        {8, 0, "no stage selector 8", ""},
        {-1, 0, "no stage selector -1", ""},
        {3, 2, "no build row 2 in tables/fighter_assets.sexp", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        // The scenery is initialised again for each case, so one failed load cannot affect the
        // next.
        scenery_init(scenery);
        EXPECT_FALSE(load(c.selector, c.build, {}));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(packs.library.cached_count(), 0u);
    }
}

} // namespace
