/*
 * Drives stage_objects_load and stage_texture_by_number with small packs whose object and texture
 * numbers are known. The fixture fills a manifest, packs and prop tables; a test may bend the
 * manifest, has to call write() before load(), and then inspects StageObjects, the texture cache
 * and the recording renderer. The renderer keeps the uploaded vertex bytes, so a mesh can be
 * compared with the object it should come from. A model set that cannot be found ends the load
 * with an error text, while a missing texture or fixed object just leaves -1. Several tests also
 * check that packs opened on the way are no longer cached afterwards.
 */
#include "battle/scene/stage_objects_load.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "packs/pack_format.h"
#include "world/stage/stage_prop_tables.h"

namespace {

// The default of -1 means the model set names no texture set, for which the loader is expected to
// report a texture base of 0. Props pass 20 instead and get 300, the first slot of texture asset
// 20.
ManifestEntry objects_model_asset(const std::string& pack, std::int32_t first, std::int32_t textures = -1)
{
    ManifestEntry entry;
    entry.kind = "model-set";
    entry.pack = pack;
    entry.first_slot = first;
    entry.texture_set = textures;
    return entry;
}

// The set covers the numbers first to first + count - 1, and a number's offset from first picks
// the file in dir: 302 in a set starting at 300 is file 02.
ManifestEntry objects_texture_asset(const std::string& dir, const std::string& pack, std::int32_t first,
                                    std::int32_t count)
{
    ManifestEntry entry;
    entry.kind = "texture-set";
    entry.dir = dir;
    entry.pack = pack;
    entry.first_slot = first;
    entry.slot_count = count;
    return entry;
}

CookedModelSet objects_load_set(std::int32_t id, std::size_t objects)
{
    CookedModelSet set = qt_test::tiny_model_set(id, std::vector<std::vector<std::string>>(objects, {""}));
    set.first_slot = 5; // the manifest's number wins
    // The added vertex has the object's index as its z, so objects of one set differ in their
    // bytes and a mesh built from the wrong neighbour fails the memcmp checks below.
    for (std::size_t i = 0; i < set.objects.size(); ++i) {
        ModelVertex extra{};
        extra.position[2] = float(i);
        set.objects[i].vertices.push_back(extra); // four vertices: a quad's worth
    }
    return set;
}

// Props 1100 to 1102 (set 10, textures 300 on), the craft light 1198 (set 11), the sky
// craft 1214 to 1239 (set 12) and 1240 to 1243 (set 214).
class StageObjectsLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AssetManifest& m = *packs.manifest;
        m[10] = objects_model_asset("props", 1100, 20);
        m[11] = objects_model_asset("craft", 1198);
        m[12] = objects_model_asset("sky", 1214);
        m[214] = objects_model_asset("battle", 1240);
        m[20] = objects_texture_asset("props_tex", "props", 300, 3);
        m[21] = objects_texture_asset("glow", "battle", 319, 1);
        m[22] = objects_texture_asset("moon", "battle", 500, 30);
        // Six screen numbers are declared, 600 to 605, but the pack gets five files, 00 to 04.
        // File 01 of props_tex is left out in the same way, so the manifest promises more than the
        // packs hold.
        m[23] = objects_texture_asset("screens", "sky", 600, 6);
        qt_test::add_model_set(packs.packs["props"], objects_load_set(10, 3));
        qt_test::add_model_set(packs.packs["craft"], objects_load_set(11, 1));
        qt_test::add_model_set(packs.packs["sky"], objects_load_set(12, 26));
        qt_test::add_model_set(packs.packs["battle"], objects_load_set(214, 4));
        qt_test::add_texture(packs.packs["props"], "props_tex/00.png", kPackTextureBc1, 4, 4, 1);
        qt_test::add_texture(packs.packs["props"], "props_tex/02.png", kPackTextureBc1, 4, 4, 1);
        qt_test::add_texture(packs.packs["battle"], "glow/00.png", kPackTextureBc3, 4, 4, 1);
        for (int i = 0; i < 30; ++i)
            qt_test::add_texture(packs.packs["battle"],
                                 "moon/" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png",
                                 kPackTextureBc1, 4, 4, 1);
        for (int i = 0; i < 5; ++i)
            qt_test::add_texture(packs.packs["sky"], "screens/0" + std::to_string(i) + ".png",
                                 kPackTextureBc7, 4, 4, 1);
        for (int s = 0; s < 8; ++s)
            tables.asset_set_props[s] = 10;
        // Both entries name the same set, so tests can switch between an even (day) and an odd
        // (night) selector without needing further packs.
        tables.asset_set_craft[0] = tables.asset_set_craft[1] = 11;
        tables.asset_set_sky[0] = tables.asset_set_sky[1] = 12;
        for (int i = 0; i < 30; ++i)
            tables.moon_textures[i] = 500 + i;
        for (int i = 0; i < 6; ++i)
            tables.sky_screen_textures[i] = 600 + i;
        StagePropTables::Route route(1);
        // Route points are 16.16 fixed point, so 7 << 16 must come out as a sky craft position of
        // 7.0.
        route[0].points[0][0] = 7 << 16;
        tables.routes = {route};
        tables.sky_route_last_segment[2] = 40;
    }

    // The expectation reports the error text, and the returned flag lets the caller's ASSERT_TRUE
    // end the test before it loads from packs that were not written.
    bool write()
    {
        std::string error;
        const bool ok = packs.write(error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    // Passes day 4 and the manifest as it stands at the moment of the call, so a test can change
    // the manifest between two loads.
    bool load(std::int32_t selector, std::string& error)
    {
        return stage_objects_load(objects, tables, selector, 4, *packs.manifest, packs.library,
                                  recording.renderer, cache, error);
    }

    qt_test::ScenePacks packs;
    qt_test::RecordingRenderer recording;
    SceneTextureCache cache;
    StagePropTables tables;
    StageObjects objects;
};

TEST_F(StageObjectsLoadTest, LoadsTheFourSetsAndMapsTheirNumbers)
{
    ASSERT_TRUE(write());
    // Stale prop records from an earlier stage; the load has to drop them, or the next update
    // would blend new props from old matrices.
    objects.props.resize(4);
    std::string error;
    ASSERT_TRUE(load(2, error)) << error;
    EXPECT_EQ(objects.tables, &tables);
    EXPECT_EQ(objects.selector, 2);
    EXPECT_EQ(objects.night, 0);
    EXPECT_EQ(objects.day, 4);
    EXPECT_TRUE(objects.props.empty());
    ASSERT_EQ(objects.sets.size(), 4u);
    const std::int32_t firsts[] = {1100, 1198, 1214, 1240};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(objects.sets[i].set.first_slot, firsts[i]);
    EXPECT_EQ(objects.sets[0].texture_base, 300);
    EXPECT_EQ(objects.sets[1].texture_base, 0);
    // Every object of the four sets gets its own number: 3 + 1 + 26 + 4 = 34. An object's index is
    // its number less the set's first slot, as in 1239 - 1214 = 25, and 1103, one past the props,
    // stays unmapped.
    EXPECT_EQ(objects.objects.size(), 3u + 1u + 26u + 4u);
    EXPECT_EQ(objects.objects.at(1102).set, 0);
    EXPECT_EQ(objects.objects.at(1102).object, 2);
    EXPECT_EQ(objects.objects.at(1198).set, 1);
    EXPECT_EQ(objects.objects.at(1239).object, 25);
    EXPECT_EQ(objects.objects.at(1243).set, 3);
    EXPECT_EQ(objects.objects.count(1103), 0u);
    EXPECT_EQ(objects.sets[2].meshes.mesh_ids.size(), 26u);
    for (const char* name : {"props", "craft", "sky", "battle"})
        EXPECT_FALSE(packs.library.is_cached(name)) << name;
    EXPECT_EQ(cache.pack, nullptr);
    // The sky craft placed at its route's start.
    EXPECT_EQ(objects.sky_craft.position[0], 7.0f);
    EXPECT_EQ(objects.sky_craft.segment_limit, 40);
}

TEST_F(StageObjectsLoadTest, GlowQuadIsACopyOfItsObjectMadeAQuad)
{
    ASSERT_TRUE(write());
    std::string error;
    ASSERT_TRUE(load(2, error)) << error;
    // Object 1243 is the fourth of the set that starts at 1240, hence index 3.
    const ModelObject& source = objects.sets[3].set.objects[3];
    ASSERT_EQ(objects.glow_quad.vertices.size(), 4u);
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(objects.glow_quad.vertices[std::size_t(i)].uv[0], uv[i][0]);
        EXPECT_EQ(objects.glow_quad.vertices[std::size_t(i)].uv[1], uv[i][1]);
        EXPECT_EQ(objects.glow_quad.vertices[std::size_t(i)].position[2],
                  source.vertices[std::size_t(i)].position[2]);
    }
    ASSERT_EQ(objects.glow_quad.sections.size(), 1u);
    EXPECT_EQ(objects.glow_quad.sections[0].flags, 10u);
    EXPECT_EQ(objects.glow_quad.sections[0].layer[0], 0x40);
    EXPECT_EQ(objects.glow_quad.sections[0].tex[0], 0);
    EXPECT_EQ(objects.glow_quad.nodes.size(), source.nodes.size());
    ASSERT_GE(objects.glow_mesh, 0);
    // The mesh has to be uploaded after the corners get their new coordinates; made any earlier,
    // its bytes would differ from the finished quad.
    const RecordedMesh& mesh = recording.record.meshes[std::size_t(objects.glow_mesh)];
    ASSERT_EQ(mesh.vertices.size(), 4 * sizeof(ModelVertex));
    EXPECT_EQ(std::memcmp(mesh.vertices.data(), objects.glow_quad.vertices.data(), mesh.vertices.size()), 0);
    // The source keeps its own coordinates.
    EXPECT_EQ(source.vertices[3].uv[0], 0.0f);
}

TEST_F(StageObjectsLoadTest, ScreensGetMeshesOfTheirOwnByDayAndNight)
{
    ASSERT_TRUE(write());
    // An even selector takes the screens from 1218 and 1222, an odd one from 1233 and 1237. The
    // second pass loads over the result of the first, so it also shows that a reload replaces the
    // screen meshes.
    for (const auto& [selector, a, b] : {std::tuple{2, 1218, 1222}, std::tuple{3, 1233, 1237}}) {
        SCOPED_TRACE(selector);
        std::string error;
        ASSERT_TRUE(load(selector, error)) << error;
        for (int i = 0; i < 2; ++i) {
            const std::int32_t number = i == 0 ? a : b;
            const std::int32_t mesh = objects.screen_meshes[i];
            ASSERT_GE(mesh, 0);
            // The mesh already made for the same object along with its set. The screen must not
            // reuse it, although the vertices of both are equal.
            const std::int32_t shared = objects.sets[2].meshes.mesh_ids[std::size_t(number - 1214)];
            EXPECT_NE(mesh, shared);
            const RecordedMesh& recorded = recording.record.meshes[std::size_t(mesh)];
            const ModelObject& object = objects.sets[2].set.objects[std::size_t(number - 1214)];
            ASSERT_EQ(recorded.vertices.size(), object.vertices.size() * sizeof(ModelVertex));
            EXPECT_EQ(std::memcmp(recorded.vertices.data(), object.vertices.data(), recorded.vertices.size()),
                      0);
        }
    }
}

TEST_F(StageObjectsLoadTest, TexturesOfTheSetsTheGlowTheMoonAndTheScreens)
{
    ASSERT_TRUE(write());
    std::string error;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(load(2, error)) << error;
    // props_tex/01.png is not in the props pack: skipped without a word.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_GE(cache.ids.at("props_tex/00.png"), 0);
    EXPECT_GE(cache.ids.at("props_tex/02.png"), 0);
    EXPECT_EQ(cache.ids.count("props_tex/01.png"), 0u);
    EXPECT_GE(cache.ids.at("glow/00.png"), 0);
    EXPECT_GE(cache.ids.at("moon/29.png"), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(objects.screen_textures[i], cache.ids.at("screens/0" + std::to_string(i) + ".png")) << i;
    // Two prop textures, one glow, thirty moon phases and five screens make 38 uploads; a higher
    // count would mean that a texture was uploaded twice or that an unneeded one was loaded.
    EXPECT_EQ(recording.record.textures.size(), 2u + 1u + 30u + 5u);
    EXPECT_EQ(cache.ids.count("screens/05.png"), 0u); // the sixth is not used
}

TEST_F(StageObjectsLoadTest, TextureByNumberTakesTheFirstSetThatNumbersIt)
{
    (*packs.manifest)[5] = objects_texture_asset("early", "", 300, 10); // no pack: passed over
    (*packs.manifest)[24] = objects_texture_asset("later", "battle", 319, 2);
    ASSERT_TRUE(write());
    // Number 302 lies in asset 5 (300 to 309) and in asset 20 (300 to 302). Asset 5 has no pack,
    // so the search goes on to asset 20 and takes its file 02.
    const std::int32_t texture =
        stage_texture_by_number(*packs.manifest, packs.library, recording.renderer, cache, 302);
    EXPECT_GE(texture, 0);
    EXPECT_EQ(texture, cache.ids.at("props_tex/02.png"));
    EXPECT_GE(stage_texture_by_number(*packs.manifest, packs.library, recording.renderer, cache, 319), 0);
    EXPECT_EQ(cache.ids.count("later/00.png"), 0u);
    // 299 lies below every texture set. 303 falls within asset 5 alone, which has no pack, so it
    // too ends at -1.
    EXPECT_EQ(stage_texture_by_number(*packs.manifest, packs.library, recording.renderer, cache, 299), -1);
    EXPECT_EQ(stage_texture_by_number(*packs.manifest, packs.library, recording.renderer, cache, 303), -1);
    EXPECT_FALSE(packs.library.is_cached("props"));
    EXPECT_EQ(cache.pack, nullptr);
}

TEST_F(StageObjectsLoadTest, TextureSetWithoutItsPackPrintsOneLine)
{
    (*packs.manifest)[23].pack = "nowhere";
    ASSERT_TRUE(write());
    testing::internal::CaptureStderr();
    // 601 belongs to the screens, whose pack name now leads nowhere. Unlike a file missing from a
    // pack that exists, this case prints a line.
    EXPECT_EQ(stage_texture_by_number(*packs.manifest, packs.library, recording.renderer, cache, 601), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "stage: no pack nowhere in the plan\n");
    // The load goes on without the screens' textures.
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(load(2, error)) << error;
    std::string lines;
    // The message is repeated for each of the five screen textures; nothing remembers that the
    // pack was already reported.
    for (int i = 0; i < 5; ++i)
        lines += "stage: no pack nowhere in the plan\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), lines);
    for (const std::int32_t texture : objects.screen_textures)
        EXPECT_EQ(texture, -1);
}

// One way to spoil the manifest entry of a model set, with the exact error text the load must give
// for it.
struct LoadFailure {
    const char* name;
    std::int32_t asset;
    const char* pack; // nullptr: the asset is removed
    const char* error;
};

TEST_F(StageObjectsLoadTest, FailuresStopTheLoad)
{
    const LoadFailure cases[] = {
        {"no asset", 12, nullptr, "the manifest has no pack for model set 12"},
        {"no pack name", 11, "", "the manifest has no pack for model set 11"},
        {"pack not in the plan", 214, "nowhere", "no pack nowhere in the plan"},
    };
    ASSERT_TRUE(write());
    for (const LoadFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils its own copy, so a failure cannot come from the case before it.
        AssetManifest manifest = *packs.manifest;
        if (c.pack == nullptr)
            manifest.erase(c.asset);
        else
            manifest[c.asset].pack = c.pack;
        std::string error;
        EXPECT_FALSE(stage_objects_load(objects, tables, 2, 0, manifest, packs.library, recording.renderer,
                                        cache, error));
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(packs.library.is_cached("nowhere"));
        EXPECT_EQ(cache.pack, nullptr);
    }
}

// Set 12 is looked for in a pack that exists but holds set 11. The wording comes from the pack
// store, so the test asks just for some text. The props and craft sets loaded before the failure
// remain, which means a caller must go by the returned flag and not by whether sets is empty.
TEST_F(StageObjectsLoadTest, ModelSetMissingFromItsPackKeepsThePackStoresText)
{
    (*packs.manifest)[12].pack = "craft";
    ASSERT_TRUE(write());
    std::string error;
    EXPECT_FALSE(load(2, error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(packs.library.is_cached("craft"));
    EXPECT_EQ(objects.sets.size(), 2u);
}

TEST_F(StageObjectsLoadTest, SelectorPastTheTablesIsRefused)
{
    ASSERT_TRUE(write());
    // The tables have eight selectors, 0 to 7, so these are the nearest values outside at either
    // end. The refusal comes before anything is stored: sets stays empty and tables stays null.
    for (const std::int32_t selector : {8, -1}) {
        std::string error;
        EXPECT_FALSE(load(selector, error));
        EXPECT_EQ(error, "no stage selector " + std::to_string(selector));
        EXPECT_TRUE(objects.sets.empty());
        EXPECT_EQ(objects.tables, nullptr);
    }
}

TEST_F(StageObjectsLoadTest, MissingFixedObjectsAreNoErrors)
{
    (*packs.manifest)[214] = objects_model_asset("battle", 2000);
    ASSERT_TRUE(write());
    std::string error;
    // With the battle set numbered from 2000, number 1243 does not exist, so there is no quad and
    // no glow mesh, yet the load succeeds and the sky set still supplies the screens.
    ASSERT_TRUE(load(2, error)) << error;
    EXPECT_EQ(objects.glow_mesh, -1);
    EXPECT_TRUE(objects.glow_quad.vertices.empty());
    EXPECT_GE(objects.screen_meshes[0], 0);
    (*packs.manifest)[12] = objects_model_asset("sky", 3000);
    // Loads again into the same objects with the sky set moved to 3000. The screen meshes of the
    // first load must go back to -1 and not linger.
    ASSERT_TRUE(load(2, error)) << error;
    EXPECT_EQ(objects.screen_meshes[0], -1);
    EXPECT_EQ(objects.screen_meshes[1], -1);
}

} // namespace
