/*
 * Loads a stage's model set from its pack and checks the uploaded meshes and textures, the slot
 * numbers taken from the manifest and the private meshes made for animated objects. SetUp prepares
 * one selector for each outcome: 3 loads fully, 6 loads without a known texture set, and 2, 4 and
 * 5 fail at different points. The tests then go through load(), which hides the stderr capture.
 * After success and failure alike, the pack must be closed and the texture cache must no longer
 * point at it.
 */
#include "battle/scene/stage_model_set_load.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/scene/support/recording_renderer.h"
#include "battle/scene/support/scene_packs.h"
#include "packs/pack_file_path.h"
#include "packs/pack_format.h"

namespace {

// Selector 3's model set 700 (objects from 5000, textures from set 701 at 9000) in
// "stage_3"; selector 4 names it too but its pack lacks it; selector 2's set is unknown.
class StageModelSetLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AssetManifest& manifest = *packs.manifest;
        manifest[700].kind = "model-set";
        manifest[700].pack = "stage_3";
        manifest[700].first_slot = 5000;
        manifest[700].slot_count = 2;
        manifest[700].texture_set = 701;
        manifest[701].kind = "texture-set";
        manifest[701].dir = "s3";
        manifest[701].pack = "stage_3";
        manifest[701].first_slot = 9000;
        manifest[701].slot_count = 2;
        // Set 702 copies the finished row of set 700 and differs only in its texture set 799,
        // which has no manifest row.
        manifest[702] = manifest[700];
        manifest[702].texture_set = 799;
        CookedModelSet set = qt_test::tiny_model_set(700, {{"s3/00.png"}, {"s3/01.png"}});
        set.first_slot = 12; // the manifest's first number wins
        qt_test::add_model_set(packs.packs["stage_3"], set);
        qt_test::add_model_set(packs.packs["stage_6"], qt_test::tiny_model_set(702, {{}}));
        // Only the first of the two textures named by set 700 is added, so the second object
        // exercises the missing-texture path.
        qt_test::add_texture(packs.packs["stage_3"], "s3/00.png", kPackTextureBc1, 8, 8, 2);
        // Selector 4 gets a pack that exists but is empty, and selector 5 gets no pack file at
        // all, so the two fail for different reasons.
        packs.packs["stage_4"];
        packs.unwritten = {"stage_5"};
        std::string error;
        ASSERT_TRUE(packs.write(error)) << error;

        table.mid = 90.0f;
        table.far = 300.0f;
        table.stages[2].model_set = 999;
        table.stages[3].model_set = 700;
        // Slot 5001 is index 1 in the set, because the manifest's first slot is 5000. If the 12
        // stored in the cooked set were used instead, the number would match no object.
        StageObject turning;
        turning.animate = 3;
        turning.lods[0] = 5001;
        table.stages[3].objects = {turning};
        table.stages[4].model_set = 700;
        table.stages[5].model_set = 700;
        table.stages[6].model_set = 702;
    }

    // The output, the texture cache and the renderer are fixture members and are not reset between
    // calls, so repeated loads in one test share them.
    bool load(std::int32_t selector, std::string& error, std::string& err)
    {
        testing::internal::CaptureStderr();
        const bool ok = stage_model_set_load(out, table, selector, *packs.manifest, packs.library,
                                             recording.renderer, cache, error);
        err = testing::internal::GetCapturedStderr();
        return ok;
    }

    qt_test::ScenePacks packs;
    qt_test::RecordingRenderer recording;
    SceneTextureCache cache;
    StageTable table;
    StageModelSet out;
};

TEST_F(StageModelSetLoadTest, LoadsUploadsAndClosesThePack)
{
    std::string error;
    std::string err;
    ASSERT_TRUE(load(3, error, err)) << error;
    EXPECT_EQ(out.selector, 3);
    // The result keeps a pointer to the row in the caller's table, so the table has to outlive the
    // loaded set.
    EXPECT_EQ(out.row, &table.stages[3]);
    EXPECT_EQ(out.lod_mid, 90.0f);
    EXPECT_EQ(out.lod_far, 300.0f);
    EXPECT_EQ(out.model_set.first_slot, 5000);
    ASSERT_EQ(out.model_set.objects.size(), 2u);
    EXPECT_EQ(out.texture_set, 701);
    EXPECT_EQ(out.texture_base, 9000);
    EXPECT_EQ(out.meshes.mesh_ids, (std::vector<std::int32_t>{0, 1}));
    ASSERT_EQ(out.meshes.textures.size(), 2u);
    EXPECT_EQ(out.meshes.textures[0], (std::vector<std::int32_t>{1}));
    // A missing texture takes the place of an id as -1, so the list keeps its length and the load
    // still succeeds.
    EXPECT_EQ(out.meshes.textures[1], (std::vector<std::int32_t>{-1}));
    EXPECT_EQ(err,
              "texture: no s3/01.png in pack " + pack_file_path(packs.cooked.string(), "stage_3") + "\n");
    EXPECT_EQ(cache.pack, nullptr);
    EXPECT_FALSE(packs.library.is_cached("stage_3"));
    // Object 5001 scrolls: it has a mesh of its own.
    ASSERT_EQ(out.anim.meshes.size(), 1u);
    EXPECT_EQ(out.anim.meshes[0].object, 1);
    // The set's two objects take mesh ids 0 and 1 first, so the private mesh of the animated
    // object is the third upload and gets id 2.
    EXPECT_EQ(out.anim.meshes[0].mesh, 2);
    EXPECT_EQ(recording.record.meshes.size(), 3u);
}

TEST_F(StageModelSetLoadTest, WithoutItsTextureSetTheBaseIsZero)
{
    std::string error;
    std::string err;
    ASSERT_TRUE(load(6, error, err)) << error;
    EXPECT_EQ(out.texture_set, 799);
    EXPECT_EQ(out.texture_base, 0);
    // Row 6 lists no stage objects, so there is nothing to animate and no private mesh is made.
    EXPECT_TRUE(out.anim.meshes.empty());
}

TEST_F(StageModelSetLoadTest, Failures)
{
    // Selector 2 fails on the manifest lookup, before a pack is needed. The message names both the
    // set and the stage row, so the bad table entry can be found.
    const struct {
        std::int32_t selector;
        const char* error; // empty: the pack store's text
    } cases[] = {
        {8, "no stage selector 8"},
        {-1, "no stage selector -1"},
        {2, "the manifest has no model set 999 (stage row 2 of tables/stage_scene.sexp)"},
        {4, ""},
        {5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selector);
        std::string error;
        std::string err;
        EXPECT_FALSE(load(c.selector, error, err));
        if (*c.error != '\0')
            EXPECT_EQ(error, c.error);
        else
            EXPECT_FALSE(error.empty());
        // Both are checked inside the loop, because a pack left open by one case could otherwise
        // be hidden by a later one.
        EXPECT_EQ(packs.library.cached_count(), 0u);
        EXPECT_EQ(cache.pack, nullptr);
    }
    // The recorder collects over the whole loop, so this shows that none of the failing cases
    // uploaded a mesh before giving up.
    EXPECT_TRUE(recording.record.meshes.empty());
}

} // namespace
