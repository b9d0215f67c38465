#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "battle/scene/constant_blocks.h"
#include "battle/scene/draw_command_scene.h"
#include "battle/scene/draw_context.h"
#include "battle/scene/skinned_draw_list_build.h"
#include "battle/scene/texture_key_ids.h"
#include "model/scene_matrices.h"
#include "render/scene_draw.h"
#include "render/scene_draw_list.h"

// What the scene keeps between commands to build them faster gives the very bytes it gives
// without: texture ids kept by key for a frame, the skinned block's view terms kept per bucket.

namespace {

// Keys named by the scene (1000 + n), one without a name, a negative one and one past the
// kept range.
const std::int32_t kReuseKeys[] = {0, 3, 699, 700, -5, kTextureKeyKept, kTextureKeyKept + 3, 3, 0};

TEST(TextureKeyIds, KeptIdsAreTheLookedUpOnes)
{
    qt_test::DrawCommandScene scene;
    std::vector<std::int32_t> direct;
    for (const std::int32_t key : kReuseKeys)
        direct.push_back(draw_context_texture(scene.ctx, key));
    EXPECT_EQ(direct.front(), 1000);
    EXPECT_EQ(direct[3], -1);
    TextureKeyIds kept;
    scene.ctx.texture_ids = &kept;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < std::size(kReuseKeys); ++i)
            EXPECT_EQ(draw_context_texture(scene.ctx, kReuseKeys[i]), direct[i])
                << pass << " key " << kReuseKeys[i];
    }
    EXPECT_LE(kept.ids.size(), std::size_t(kTextureKeyKept)) << "keys past the range are not kept";
}

TEST(TextureKeyIds, AResetFrameSeesTheMapAsItIsNow)
{
    qt_test::DrawCommandScene scene;
    TextureKeyIds kept;
    scene.ctx.texture_ids = &kept;
    EXPECT_EQ(draw_context_texture(scene.ctx, 5), 1005);
    // A load between frames names key 5 anew: the frame kept the old id, the next one asks.
    scene.names[5] = "t/other.png";
    scene.cache.ids["t/other.png"] = 42;
    EXPECT_EQ(draw_context_texture(scene.ctx, 5), 1005);
    texture_key_ids_reset(kept);
    EXPECT_EQ(draw_context_texture(scene.ctx, 5), 42);
    scene.names.erase(5);
    texture_key_ids_reset(kept);
    EXPECT_EQ(draw_context_texture(scene.ctx, 5), -1);
}

// A turned and raised eye, so that the view's terms are not the identity's.
void reuse_view_set(qt_test::DrawCommandScene& scene)
{
    SceneCamera camera;
    camera_view_matrix_build(camera, {2.0f, 3.0f, -9.0f}, 0.4f, -0.2f, 1.3f, 60.0f, 0.1f);
    scene.ctx.view = camera.view;
    scene.ctx.projection = camera.projection;
    mat4_multiply(scene.ctx.view_projection, camera.view, camera.projection);
    scene.lighting.direction[0] = 0.3f;
}

// Items of one skinned bucket whose headings change and come back: each block is the block
// the item gets written alone.
TEST(SkinnedViewTerms, EveryItemsBlockIsItsOwn)
{
    qt_test::DrawCommandScene scene;
    reuse_view_set(scene);
    const float headings[] = {0.3f, 0.3f, -1.2f, 0.3f, -0.0f, 0.0f};
    std::vector<DrawItem> items(std::size(headings), scene.item);
    DrawBucket bucket;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].heading = headings[i];
        mat4_translation(items[i].world, float(i), 0.5f, -2.0f);
        bucket.push_back(&items[i]);
    }
    skinned_draw_list_build(scene.ctx, bucket, scene.list);
    ASSERT_EQ(scene.list.records.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SceneDrawList alone;
        SceneDraw draw;
        skinned_block_write(scene.ctx, items[i], scene.section, alone, draw);
        const SceneDraw& built = scene.list.records[i];
        ASSERT_EQ(built.data_length, kSkinnedBlockSize);
        EXPECT_EQ(
            std::memcmp(scene.list.arena.data() + built.data_offset, alone.arena.data(), kSkinnedBlockSize),
            0)
            << "item " << i;
    }
}

} // namespace
