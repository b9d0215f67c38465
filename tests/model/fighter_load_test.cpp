/*
 * Runs the fighter loader against small packs written by the fixture and checks the fighter, plan,
 * messages, uploads and open packs that result. A build row is first turned into a plan that opens
 * packs, then the assets are read into the fighter and the plan, and then meshes and textures go
 * to a recording renderer. Some tests run the whole chain in one call; others call the stages
 * themselves to stop, copy or interleave between them. The pack library, recorder and texture
 * cache belong to the fixture, so a second load within a test sees what the first one left. A plan
 * that succeeds keeps its packs open until it is released or closed, which is why the cached pack
 * count is checked so often.
 */
#include "model/fighter_load.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "model/build_row.h"
#include "model/part_pack_name.h"
#include "packs/pack_format.h"

namespace {

// Paint sets are made without a pack name, while sticker sets name the pack that holds their
// pictures.
ManifestEntry fighter_load_texture_set(const char* dir, const char* pack = "")
{
    ManifestEntry entry;
    entry.kind = "texture-set";
    entry.dir = dir;
    entry.pack = pack;
    entry.first_slot = -1;
    entry.slot_count = 1;
    return entry;
}

// The weapons list must hold at least four numbers, since the loop reads exactly four. Their order
// is arm A, arm B, back A, back B, and -1 stands for an empty slot.
BuildRow fighter_load_build(std::int32_t body, std::int32_t leg, std::vector<std::int32_t> weapons,
                            std::int32_t colour, std::int32_t sticker, const char* name)
{
    BuildRow row;
    row.body = body;
    row.leg = leg;
    for (std::size_t i = 0; i < 4; ++i)
        row.weapons[i] = weapons[i];
    row.colour = colour;
    row.sticker = sticker;
    row.name = name;
    return row;
}

// A table of five builds over tiny part, paint and sticker packs.
class FighterLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FighterTable& table = packs.fighter_table.emplace();
        // A build's part number is a row in these lists and the entry is the class. Body number 1
        // gives class 2, number 2 gives class 5, which has no pack, number 3 gives a row without a
        // class, and number 9 is past the end.
        table.body_classes = {0, 2, 5, -1};
        table.leg_classes = {0, 1};
        table.arm_classes = {0};
        table.back_classes = {0};
        // Models are looked up by class and not by part number: the body of build 2 is number 1,
        // class 2, so its model is 12 and not the -1 at index 1.
        table.body_models = {10, -1, 12};
        table.leg_models = {20, 21};
        table.arm_a_models = {40};
        table.arm_b_models = {41};
        table.body_sticker_models = {11, -1, 13};
        table.part_paints = {{100, 101}, {100}, {102}};
        table.leg_motions = {30, 31};
        table.body_motions = {32};
        table.arm_motion_class = {1};
        // Build 0 takes the entries at index 1, motions 33 and 34, so a lookup that skipped the
        // arm motion class would land on -1 and show up in the test.
        table.arm_a_motions = {-1, 33};
        table.arm_b_motions = {-1, 34};
        table.leg_graphs = {5};
        table.arm_a_graphs = {6};
        table.arm_b_graphs = {7};
        // Positions here are the build numbers the tests use. Number 6 is expected to have no row
        // in one test and is the row another test appends, so adding a row here changes both.
        table.builds = {
            fighter_load_build(0, 0, {0, 0, -1, -1}, 1, 3, "stock"),
            fighter_load_build(9, 0, {-1, -1, -1, -1}, 0, -1, "no body"),
            fighter_load_build(1, -1, {-1, -1, -1, -1}, 0, 0, "bare"),
            fighter_load_build(2, 0, {-1, -1, -1, -1}, 0, -1, "lost body"),
            fighter_load_build(0, 1, {-1, -1, -1, -1}, 0, -1, "lost legs"),
            fighter_load_build(3, 0, {-1, -1, -1, -1}, 0, -1, "hole"),
        };
        // Keys are asset numbers. A sticker's texture set sits at 1349 plus its sticker number, so
        // sticker 3 is asset 1352 and sticker 0 is asset 1349.
        AssetManifest& manifest = *packs.manifest;
        manifest[100] = fighter_load_texture_set("paint0");
        manifest[101] = fighter_load_texture_set("paint1");
        manifest[102] = fighter_load_texture_set("paint2");
        manifest[1352] = fighter_load_texture_set("stk3", "stickers");
        manifest[1349] = fighter_load_texture_set("stk0", "stickers");

        qt_test::add_model_set(packs.packs["body_0"],
                               qt_test::tiny_model_set(10, {{"x/00.png"}, {"y/00.png", ""}}));
        qt_test::add_model_set(packs.packs["body_0"], qt_test::tiny_model_set(11, {{"s/00.png"}}));
        qt_test::add_motion_set(packs.packs["body_0"], qt_test::tiny_motion_set(32));
        qt_test::add_model_set(packs.packs["leg_0"], qt_test::tiny_model_set(20, {{"l/00.png"}}));
        // The two arm motions, 33 and 34, go into the leg pack beside leg motion 30, because that
        // is where the loader is expected to find them.
        for (std::int32_t id : {30, 33, 34})
            qt_test::add_motion_set(packs.packs["leg_0"], qt_test::tiny_motion_set(id));
        // Naming the key is enough to create an empty pack. Build 4 can then open leg_1 and fail
        // later, on the missing model set 21, instead of on a missing pack.
        packs.packs["leg_1"];
        qt_test::add_model_set(packs.packs["arm_a_0"], qt_test::tiny_model_set(40, {{"a/00.png"}}));
        qt_test::add_model_set(packs.packs["arm_b_0"], qt_test::tiny_model_set(41, {{"b/00.png"}}));
        qt_test::add_model_set(packs.packs["body_2"], qt_test::tiny_model_set(12, {{}}));
        // Empty packs for back class 30, which a class 2 body brings along. The plan has to open
        // them although no model is listed for them.
        packs.packs["back_a_30"];
        packs.packs["back_b_30"];
        // The three paints differ in format, so the recorded texture shows which one was chosen.
        // No picture is written for stk0, although the manifest lists its set.
        qt_test::add_texture(packs.packs["paint_0"], "paint0/00.png", kPackTextureBc1, 8, 8, 2);
        qt_test::add_texture(packs.packs["paint_0"], "paint1/00.png", kPackTextureBc3, 4, 4, 1);
        qt_test::add_texture(packs.packs["paint_2"], "paint2/00.png", kPackTextureBc7, 4, 4, 1);
        qt_test::add_texture(packs.packs["stickers"], "stk3/00.png", kPackTextureBc3, 8, 4, 1);
        std::string error;
        // A fatal failure here keeps the test body from running, so no test works on half-written
        // packs.
        ASSERT_TRUE(packs.write(error)) << error;
    }

    struct Printed {
        std::string out;
        std::string err;
    };

    // Runs plan, read and upload in one call and captures both output streams around it.
    // Expectations come after the captures end, so their own messages are not swallowed.
    bool load(SceneFighter& fighter, int build, std::string& error, Printed& printed,
              bool allow_partial = false)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ok = fighter_load(fighter, *packs.fighter_table, build, *packs.manifest, packs.library,
                                     recording.renderer, cache, error, allow_partial);
        printed.err = testing::internal::GetCapturedStderr();
        printed.out = testing::internal::GetCapturedStdout();
        return ok;
    }

    // Runs the planning stage alone. On success the packs named in the plan stay open, and the
    // caller has to release them before a cached count of 0 can hold.
    bool plan_of(int build, FighterLoadPlan& plan, SceneFighter& fighter, std::string& error,
                 std::string& out, bool allow_partial = false)
    {
        testing::internal::CaptureStdout();
        const bool ok = build_report_and_parts(fighter, plan, *packs.fighter_table, build, *packs.manifest,
                                               packs.library, error, allow_partial);
        out = testing::internal::GetCapturedStdout();
        return ok;
    }

    qt_test::ScenePacks packs;
    qt_test::RecordingRenderer recording;
    // Maps a picture's name, such as paint1/00.png, to its renderer texture, which lets a later
    // load in the same test reuse it.
    SceneTextureCache cache;
};

TEST_F(FighterLoadTest, AStockBuildIsAssembledWithNoPackLeftOpen)
{
    SceneFighter fighter;
    // Starts with text in it so that the check after the load proves that success clears the
    // string.
    std::string error = "stale";
    Printed printed;
    ASSERT_TRUE(load(fighter, 0, error, printed)) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(printed.out, "build 0 stock: body class 0, leg class 0, weapon classes 0 0 -1 -1, colour 1\n");
    EXPECT_EQ(printed.err, "");
    EXPECT_EQ(packs.library.cached_count(), 0u);

    // The fighter points at the table instead of copying it, so the table has to outlive the
    // fighter.
    EXPECT_EQ(fighter.table, &*packs.fighter_table);
    EXPECT_EQ(fighter.build, 0);
    // The order is body, legs, arm A, arm B, back A, back B, the same as for the part sets and
    // presence flags below.
    EXPECT_EQ(fighter.classes, (std::array<std::int32_t, 6>{0, 0, 0, 0, -1, -1}));
    EXPECT_EQ(fighter.part_present, (std::array<std::uint8_t, 6>{1, 1, 1, 1, 0, 0}));
    const std::int32_t part_sets[] = {10, 20, 40, 41, -1, -1};
    for (std::size_t part = 0; part < kFighterPartCount; ++part)
        EXPECT_EQ(fighter.part_sets[part].asset, part_sets[part]) << part;
    // Every range takes the paint: no section keeps a texture name or a texture of its own.
    for (const CookedModelSet& set : fighter.part_sets) {
        for (const ModelObject& object : set.objects) {
            for (const ModelSection& section : object.sections)
                EXPECT_EQ(section.texture_name, "");
        }
    }
    EXPECT_EQ(fighter.part_meshes[0].mesh_ids, (std::vector<std::int32_t>{0, 1}));
    // There is one inner list per object and one entry per section: the first body object has one
    // section, the second has two. The value -1 means no texture of its own.
    EXPECT_EQ(fighter.part_meshes[0].textures, (std::vector<std::vector<std::int32_t>>{{-1}, {-1, -1}}));
    EXPECT_EQ(fighter.sticker_set.asset, 11);
    EXPECT_EQ(fighter.sticker_meshes.mesh_ids.size(), 1u);
    // Body two objects, legs, both arms and the sticker one each.
    EXPECT_EQ(recording.record.meshes.size(), 6u);

    // Just the paint and the sticker are uploaded, although the model sets were built with picture
    // names such as x/00.png.
    ASSERT_EQ(recording.record.textures.size(), 2u);
    const RecordedTexture* paint = recorder_texture(recording.record, fighter.paint_texture);
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->code, 1); // paint1: colour 1 of leg class 0's list
    EXPECT_EQ(paint->width, 4);
    const RecordedTexture* sticker = recorder_texture(recording.record, fighter.sticker_texture);
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->width, 8);
    EXPECT_EQ(sticker->height, 4);
    EXPECT_EQ(sticker->bytes.size(), qt_test::texture_bytes(kPackTextureBc3, 8, 4, 1));
    EXPECT_EQ(cache.ids.at("paint1/00.png"), fighter.paint_texture);
    EXPECT_EQ(cache.ids.at("stk3/00.png"), fighter.sticker_texture);

    // Motions are ordered legs, body, arm A, arm B, so the body's 32 comes second here.
    const std::int32_t motions[] = {30, 32, 33, 34};
    for (std::size_t m = 0; m < kFighterMotionCount; ++m)
        EXPECT_EQ(fighter.motions[m].asset, motions[m]) << m;
    EXPECT_EQ(fighter.leg_graph, 5);
    EXPECT_EQ(fighter.arm_a_graph, 6);
    EXPECT_EQ(fighter.arm_b_graph, 7);

    // The same build again in another record: every texture is the cached one.
    SceneFighter again;
    ASSERT_TRUE(load(again, 0, error, printed)) << error;
    EXPECT_EQ(again.paint_texture, fighter.paint_texture);
    EXPECT_EQ(recording.record.textures.size(), 2u);
    EXPECT_EQ(packs.library.cached_count(), 0u);
}

// The cases stop at successive points: no build row, no body or leg class, a pack that cannot be
// opened, and a model set that is absent from an opened pack.
TEST_F(FighterLoadTest, FailuresSayWhy)
{
    struct Case {
        int build;
        std::string error;
        std::string out; // "" for no report line
    };
    // The report line is printed once the row is found, before body and legs are checked, so
    // failing builds still print it. Build 2 shows that the back weapons of a class 2 body are
    // already filled in by then, as 30 30.
    const Case cases[] = {
        {-3, "no build row -3 in tables/fighter_assets.sexp", ""},
        {6, "no build row 6 in tables/fighter_assets.sexp", ""},
        // The part number the build row gives finds no row, or a row without a class.
        {1,
         "build 1 has no body or legs: body-classes of tables/fighter_assets.sexp has no row 9 (it holds 4)",
         "build 1 no body: body class -1, leg class 0, weapon classes -1 -1 -1 -1, colour 0\n"},
        {2,
         "build 2 has no body or legs: leg-classes of tables/fighter_assets.sexp has no row -1 (it holds 2)",
         "build 2 bare: body class 2, leg class -1, weapon classes -1 -1 30 30, colour 0\n"},
        {5, "build 5 has no body or legs: body-classes of tables/fighter_assets.sexp row 3 gives class -1",
         "build 5 hole: body class -1, leg class 0, weapon classes -1 -1 -1 -1, colour 0\n"},
        {3, "no pack body_5 in the plan",
         "build 3 lost body: body class 5, leg class 0, weapon classes -1 -1 -1 -1, colour 0\n"},
        {4, "pack leg_1 has no model set 21",
         "build 4 lost legs: body class 0, leg class 1, weapon classes -1 -1 -1 -1, colour 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        SceneFighter fighter;
        std::string error;
        Printed printed;
        EXPECT_FALSE(load(fighter, c.build, error, printed));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(printed.out, c.out);
        EXPECT_EQ(packs.library.cached_count(), 0u);
        if (c.out.empty()) {
            // Without a row the fighter must not claim a build number. Cases that have a row leave
            // this value unchecked.
            EXPECT_EQ(fighter.build, -1);
        }
    }
    // Build 4 fails while reading its legs, after its body pack was opened, and still nothing has
    // reached the renderer, because uploading waits until the read has succeeded.
    EXPECT_TRUE(recording.record.meshes.empty());
    EXPECT_TRUE(recording.record.textures.empty());
}

TEST_F(FighterLoadTest, APartPackFailureClosesThePacksOpenedBeforeIt)
{
    // Build 3's legs come after its missing body pack; a body that opens but legs that do
    // not close the body pack again.
    packs.fighter_table->leg_classes = {7};
    SceneFighter fighter;
    FighterLoadPlan plan;
    std::string error;
    std::string out;
    EXPECT_FALSE(plan_of(0, plan, fighter, error, out));
    EXPECT_EQ(error, "no pack leg_7 in the plan");
    EXPECT_EQ(packs.library.cached_count(), 0u);
    EXPECT_TRUE(plan.opened.empty());
    // The plan's own pointer has to go as well as the cache entry, since a shared pointer left
    // here would keep the pack file alive.
    EXPECT_EQ(plan.part_packs[kPartBody], nullptr);
}

TEST_F(FighterLoadTest, ABodyOfClassTwoCarriesBackWeaponsInEmptyBackSlots)
{
    SceneFighter fighter;
    FighterLoadPlan plan;
    std::string error;
    std::string out;
    // This build has no legs, so planning succeeds only because partial builds are allowed here;
    // the full load of the same build fails.
    ASSERT_TRUE(plan_of(2, plan, fighter, error, out, true)) << error;
    EXPECT_EQ(fighter.classes[kPartBackA], 30);
    EXPECT_EQ(fighter.classes[kPartBackB], 30);
    // Packs are opened in part order, then paint, then stickers. The absent legs and arms add no
    // entry.
    EXPECT_EQ(plan.opened,
              (std::vector<std::string>{"body_2", "back_a_30", "back_b_30", "paint_2", "stickers"}));
    // The fixture lists no back weapon models, so class 30 opens a pack but yields no model
    // number.
    EXPECT_EQ(plan.part_models[kPartBackA], -1);
    // No legs with allow_partial: the paint is the body class's.
    EXPECT_EQ(plan.paint.name, "paint2/00.png");
    EXPECT_NE(plan.paint.pack, nullptr);
    // Body class 2's sticker model, with sticker 0's texture set.
    EXPECT_EQ(plan.sticker_model, 13);
    // The name is built from the texture set's folder, stk0, and is filled in although the sticker
    // pack has no such picture.
    EXPECT_EQ(plan.sticker.name, "stk0/00.png");
    fighter_packs_release(plan, packs.library);
    EXPECT_EQ(packs.library.cached_count(), 0u);
    EXPECT_TRUE(plan.opened.empty());
    EXPECT_EQ(plan.paint.pack, nullptr);
}

// Leg class 0 lists two paints, assets 100 and 101. Colour 1 picks the second, while 2, 57 and -1
// fall outside the list and fall back to the first.
TEST_F(FighterLoadTest, ColoursOutsideTheListTakeTheFirstPaint)
{
    struct Case {
        std::int32_t colour;
        const char* paint;
    };
    const Case cases[] = {{0, "paint0/00.png"},  {1, "paint1/00.png"},  {2, "paint0/00.png"},
                          {56, "paint0/00.png"}, {57, "paint0/00.png"}, {-1, "paint0/00.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        packs.fighter_table->builds[0].colour = c.colour;
        // Stretching the list to 60 entries puts asset 101 at indexes 1 to 59, so colour 56 is now
        // inside it and gives paint1. The expectation below handles this case apart from the paint
        // in its row.
        if (c.colour == 56)
            packs.fighter_table->part_paints[0].resize(60, 101);
        else
            packs.fighter_table->part_paints[0] = {100, 101};
        SceneFighter fighter;
        FighterLoadPlan plan;
        std::string error;
        std::string out;
        ASSERT_TRUE(plan_of(0, plan, fighter, error, out)) << error;
        EXPECT_EQ(plan.paint.name, c.colour == 56 ? "paint1/00.png" : c.paint);
        fighter_packs_release(plan, packs.library);
    }
}

// The valid numbers run from 0 to 205. Number 205 still gives a sticker model but has no texture
// set in the manifest, while 206 and -1 give neither model nor texture.
TEST_F(FighterLoadTest, StickerNumbersOutsideTheRangeGiveNoSticker)
{
    struct Case {
        std::int32_t sticker;
        std::int32_t model;
        const char* texture; // "" for no texture blob
    };
    const Case cases[] = {
        {3, 11, "stk3/00.png"}, {0, 11, "stk0/00.png"}, {205, 11, ""}, {206, -1, ""}, {-1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sticker);
        packs.fighter_table->builds[0].sticker = c.sticker;
        SceneFighter fighter;
        FighterLoadPlan plan;
        std::string error;
        std::string out;
        ASSERT_TRUE(plan_of(0, plan, fighter, error, out)) << error;
        EXPECT_EQ(plan.sticker_model, c.model);
        EXPECT_EQ(plan.sticker.name, c.texture);
        fighter_packs_release(plan, packs.library);
    }
    // Sticker 205 looks up asset 1554: with it in the manifest the blob names its set.
    (*packs.manifest)[1554] = fighter_load_texture_set("stk205", "stickers");
    packs.fighter_table->builds[0].sticker = 205;
    SceneFighter fighter;
    FighterLoadPlan plan;
    std::string error;
    std::string out;
    ASSERT_TRUE(plan_of(0, plan, fighter, error, out)) << error;
    EXPECT_EQ(plan.sticker.name, "stk205/00.png");
    fighter_packs_release(plan, packs.library);
}

TEST_F(FighterLoadTest, AMissingStickerOrPaintDoesNotFailTheLoad)
{
    // Sticker 0's texture set names a picture the sticker pack lacks; body class 0's sticker
    // model is fine.
    packs.fighter_table->builds[0].sticker = 0;
    SceneFighter fighter;
    std::string error;
    Printed printed;
    ASSERT_TRUE(load(fighter, 0, error, printed)) << error;
    EXPECT_EQ(printed.err,
              "texture: no stk0/00.png in pack " + packs.library.packs_folder() + "/stickers.pack\n");
    // The sticker's model survives a missing picture; just the texture is left unset.
    EXPECT_EQ(fighter.sticker_texture, -1);
    EXPECT_EQ(fighter.sticker_set.asset, 11);

    // A sticker model the body pack lacks: reported, and the fighter has no sticker.
    packs.fighter_table->body_sticker_models = {19};
    packs.fighter_table->builds[0].sticker = 3;
    SceneFighter other;
    ASSERT_TRUE(load(other, 0, error, printed)) << error;
    EXPECT_EQ(printed.err, "sticker: pack body_0 has no model set 19\n");
    EXPECT_EQ(error, "");
    EXPECT_EQ(other.sticker_set.asset, -1);
    EXPECT_TRUE(other.sticker_meshes.mesh_ids.empty());
    // Sticker 3 has a picture in the pack, but with no model to put it on the texture is left out
    // too.
    EXPECT_EQ(other.sticker_texture, -1);

    // A paint set the manifest lacks: no paint, no message.
    packs.fighter_table->part_paints = {{999}};
    SceneFighter unpainted;
    ASSERT_TRUE(load(unpainted, 0, error, printed)) << error;
    EXPECT_EQ(unpainted.paint_texture, -1);
    EXPECT_EQ(packs.library.cached_count(), 0u);
}

TEST_F(FighterLoadTest, APartialBuildWithoutBodyOrLegsTakesPaintClassZero)
{
    // Sticker number 0 is valid, so the missing sticker set checked below comes from the absent
    // body class, which is what selects the sticker model.
    packs.fighter_table->builds.push_back(fighter_load_build(-1, -1, {0, -1, -1, -1}, 0, 0, "arms only"));
    SceneFighter fighter;
    std::string error;
    Printed printed;
    ASSERT_TRUE(load(fighter, 6, error, printed, true)) << error;
    EXPECT_EQ(printed.out,
              "build 6 arms only: body class -1, leg class -1, weapon classes 0 -1 -1 -1, colour 0\n");
    EXPECT_EQ(fighter.part_present, (std::array<std::uint8_t, 6>{0, 0, 1, 0, 0, 0}));
    // With neither legs nor body to choose a paint class, class 0 is used, and colour 0 there is
    // asset 100, paint0. The cache entry proves that this picture was loaded.
    EXPECT_EQ(cache.ids.count("paint0/00.png"), 1u);
    EXPECT_EQ(fighter.sticker_set.asset, -1);
    // Without a leg class the arm motions are looked up at the arm motion class alone.
    EXPECT_EQ(fighter.motions[kMotionLeg].asset, -1);
    EXPECT_EQ(packs.library.cached_count(), 0u);
}

// The model stand's split: planned on the main thread, read on a worker while the main thread
// erases (and opens again) packs of the same names; the worker's holds keep its bytes mapped.
TEST_F(FighterLoadTest, AWorkerReadsWhileTheMainThreadErasesThePacks)
{
    SceneFighter fighter;
    FighterLoadPlan plan;
    std::string error;
    std::string out;
    ASSERT_TRUE(plan_of(0, plan, fighter, error, out)) << error;
    // A copy, because the worker uses the plan from here on and the main thread still needs the
    // names.
    const std::vector<std::string> names = plan.opened;
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    // The fighter and the plan are captured by reference, so the main thread must leave both alone
    // until the result has been collected.
    std::future<bool> read = std::async(std::launch::async, [&fighter, &plan, started] {
        started.wait();
        return fighter_assets_read(fighter, plan);
    });
    // Every pack is gone from the cache before the worker reads a byte.
    for (const std::string& name : names)
        packs.library.erase(name);
    EXPECT_EQ(packs.library.cached_count(), 0u);
    go.set_value();
    // Opening and erasing the same names over and over while the worker reads shows that a fresh
    // cache entry does not disturb the file the plan holds.
    for (int round = 0; round < 20; ++round) {
        for (const std::string& name : names) {
            std::string scratch;
            EXPECT_NE(packs.library.get(name, scratch), nullptr) << scratch;
            packs.library.erase(name);
        }
    }
    // Waits for the worker to finish, after which the main thread may use the fighter and the plan
    // again.
    ASSERT_TRUE(read.get()) << plan.error;
    EXPECT_EQ(fighter.part_sets[kPartBody].asset, 10);
    EXPECT_EQ(fighter.part_sets[kPartBody].objects.size(), 2u);
    EXPECT_EQ(fighter.sticker_set.asset, 11);
    EXPECT_EQ(fighter.motions[kMotionArmB].asset, 34);
    // The picture bytes have been read into the plan, so the upload that follows has no need of
    // the packs.
    EXPECT_EQ(plan.paint.bytes.size(), qt_test::texture_bytes(kPackTextureBc3, 4, 4, 1));
    EXPECT_EQ(plan.sticker.bytes.size(), qt_test::texture_bytes(kPackTextureBc3, 8, 4, 1));

    fighter_meshes_upload(fighter, plan, recording.renderer, cache);
    fighter_packs_release(plan, packs.library);
    EXPECT_EQ(recording.record.textures.size(), 2u);
    EXPECT_EQ(packs.library.cached_count(), 0u);
}

// The stock build's upload in steps of a budget, against its upload in one call on a
// renderer and cache of its own: the same meshes and textures, bytes and ids. Each object
// is 3 vertices and 3 indices (114 bytes), the paint 16 bytes.
TEST_F(FighterLoadTest, AnUploadInStepsGivesWhatOneWholeUploadGives)
{
    SceneFighter whole;
    FighterLoadPlan plan;
    std::string error;
    std::string out;
    ASSERT_TRUE(plan_of(0, plan, whole, error, out)) << error;
    ASSERT_TRUE(fighter_assets_read(whole, plan)) << plan.error;
    // Taken between read and upload, so each case below can start from a fighter that has its
    // assets but no meshes or textures yet.
    const SceneFighter read = whole;
    fighter_meshes_upload(whole, plan, recording.renderer, cache);

    struct Case {
        std::size_t budget;
        int steps;
        bool staged; // the meshes' bytes made ready in the plan first, as the load's thread does
    };
    // Budget 1: the body's two objects, legs, both arms, the paint (the empty back sets
    // go with it), the sticker set and its texture. 114: the same but the paint's 16 bytes
    // leave room for the sticker set. 342: body and legs; arms, paint and the sticker set;
    // the sticker's texture. Staged bytes count as the set's own: the same steps.
    const Case cases[] = {{1, 8, false}, {114, 7, false}, {342, 3, false},    {SIZE_MAX, 1, false},
                          {1, 8, true},  {342, 3, true},  {SIZE_MAX, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.budget << (c.staged ? " staged" : ""));
        qt_test::RecordingRenderer stepped;
        SceneTextureCache stepped_cache;
        SceneFighter fighter = read;
        // The plan is copied after the whole upload has used it, which works because that upload
        // leaves the picture bytes in place. Each case needs a copy, since stepping empties the
        // staged mesh bytes.
        FighterLoadPlan stepped_plan = plan;
        if (c.staged)
            fighter_mesh_bytes_stage(fighter, stepped_plan);
        // Remembers between calls how far the upload has come, so it has to start fresh for each
        // fighter and stay the same object through the loop.
        FighterUploadProgress progress;
        int steps = 0;
        bool up = false;
        // The limit of 100 ends the loop with a failed step count if an upload never reports that
        // it is done.
        while (!up && steps < 100) {
            // A step goes on while the bytes it has sent are below the budget, so it can run over.
            // At 342 the second step sends two arms (228) and the paint (244 in all), is still
            // below, and takes the sticker set to end at 358.
            up = fighter_meshes_upload_step(fighter, stepped_plan, stepped.renderer, stepped_cache, progress,
                                            c.budget);
            ++steps;
        }
        // Staged mesh bytes are emptied once their object is uploaded. For the cases without
        // staging there is nothing here to check.
        for (const std::vector<MeshBytes>& part : stepped_plan.part_bytes) {
            for (const MeshBytes& bytes : part)
                EXPECT_TRUE(bytes.vertices.empty() && bytes.indices.empty());
        }
        // The list keeps one entry per sticker object even after the upload; it is the vertices
        // and indices inside that are emptied.
        EXPECT_EQ(stepped_plan.sticker_bytes.size(), c.staged ? read.sticker_set.objects.size() : 0u);
        for (const MeshBytes& bytes : stepped_plan.sticker_bytes)
            EXPECT_TRUE(bytes.vertices.empty() && bytes.indices.empty());
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(progress.stage, FighterUploadProgress::kDone);
        for (std::size_t part = 0; part < kFighterPartCount; ++part) {
            EXPECT_EQ(fighter.part_meshes[part].mesh_ids, whole.part_meshes[part].mesh_ids) << part;
            EXPECT_EQ(fighter.part_meshes[part].textures, whole.part_meshes[part].textures) << part;
        }
        EXPECT_EQ(fighter.part_present, whole.part_present);
        EXPECT_EQ(fighter.sticker_meshes.mesh_ids, whole.sticker_meshes.mesh_ids);
        EXPECT_EQ(fighter.paint_texture, whole.paint_texture);
        EXPECT_EQ(fighter.sticker_texture, whole.sticker_texture);
        const RendererRecorder& a = stepped.record;
        const RendererRecorder& b = recording.record;
        ASSERT_EQ(a.meshes.size(), b.meshes.size());
        for (std::size_t m = 0; m < a.meshes.size(); ++m) {
            EXPECT_EQ(a.meshes[m].id, b.meshes[m].id) << m;
            EXPECT_EQ(a.meshes[m].vertices, b.meshes[m].vertices) << m;
            EXPECT_EQ(a.meshes[m].indices, b.meshes[m].indices) << m;
        }
        ASSERT_EQ(a.textures.size(), b.textures.size());
        for (std::size_t t = 0; t < a.textures.size(); ++t) {
            // Ids can be compared because each renderer is new to its upload, so equal ids also
            // mean that the textures were created in the same order.
            EXPECT_EQ(a.textures[t].id, b.textures[t].id) << t;
            EXPECT_EQ(a.textures[t].code, b.textures[t].code) << t;
            EXPECT_EQ(a.textures[t].bytes, b.textures[t].bytes) << t;
        }
    }
    fighter_packs_release(plan, packs.library);
}

// Closing after the read unmaps the plan's packs and keeps what was read: the upload gives
// what it gives with the packs still open, and the release after closes nothing more.
TEST_F(FighterLoadTest, ClosingThePacksAfterTheReadKeepsTheReadsBytes)
{
    SceneFighter open_fighter;
    FighterLoadPlan open_plan;
    std::string error;
    std::string out;
    ASSERT_TRUE(plan_of(0, open_plan, open_fighter, error, out)) << error;
    ASSERT_TRUE(fighter_assets_read(open_fighter, open_plan)) << open_plan.error;
    // Fighter and plan are copied before the first upload, so the second upload starts from the
    // same read. The copied plan shares the open packs with the first.
    SceneFighter fighter = open_fighter;
    FighterLoadPlan plan = open_plan;
    fighter_meshes_upload(open_fighter, open_plan, recording.renderer, cache);
    fighter_packs_release(open_plan, packs.library);
    ASSERT_EQ(packs.library.cached_count(), 0u);

    std::string scratch;
    // With this pack in the cache, the counts of 1 below show that closing the plan removes its
    // own packs and leaves others open.
    ASSERT_NE(packs.library.get("body_2", scratch), nullptr) << scratch; // a name the plan did not open
    // A weak pointer watches the body pack without holding it. The first plan and the cache have
    // already let go, so the copied plan is its last owner and closing must make it expire.
    const std::weak_ptr<const PackFile> body = plan.part_packs[kPartBody];
    ASSERT_FALSE(body.expired());
    fighter_packs_close(plan, packs.library);
    EXPECT_TRUE(body.expired());
    EXPECT_TRUE(plan.opened.empty());
    EXPECT_EQ(plan.paint.pack, nullptr);
    EXPECT_EQ(plan.sticker.pack, nullptr);
    EXPECT_EQ(packs.library.cached_count(), 1u);

    qt_test::RecordingRenderer closed;
    SceneTextureCache closed_cache;
    // By now the packs are gone, so this upload can draw only on what the read left in the fighter
    // and the plan.
    fighter_meshes_upload(fighter, plan, closed.renderer, closed_cache);
    ASSERT_EQ(closed.record.meshes.size(), recording.record.meshes.size());
    for (std::size_t m = 0; m < closed.record.meshes.size(); ++m)
        EXPECT_EQ(closed.record.meshes[m].vertices, recording.record.meshes[m].vertices) << m;
    ASSERT_EQ(closed.record.textures.size(), recording.record.textures.size());
    for (std::size_t t = 0; t < closed.record.textures.size(); ++t)
        EXPECT_EQ(closed.record.textures[t].bytes, recording.record.textures[t].bytes) << t;
    EXPECT_EQ(fighter.part_meshes[kPartBody].mesh_ids, open_fighter.part_meshes[kPartBody].mesh_ids);
    fighter_packs_release(plan, packs.library);
    EXPECT_EQ(packs.library.cached_count(), 1u);
}

TEST(PartPackName, PrefixUnderscoreNumber)
{
    EXPECT_EQ(part_pack_name("leg", 3), "leg_3");
    EXPECT_EQ(part_pack_name("back_b", 30), "back_b_30");
    // A negative number is written out with its sign and is neither rejected nor clamped.
    EXPECT_EQ(part_pack_name("paint", -1), "paint_-1");
}

} // namespace
