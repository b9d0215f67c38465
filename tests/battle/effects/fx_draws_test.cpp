/*
 * Checks the draw items that the model, quad and facing-quad calls append to a caller's list. A
 * hand-built asset table supplies object references, meshes and sections; the tests pass a matrix
 * through a draw call and read the appended item back. Items hold pointers into the section arrays
 * of the assets, so an FxAssets has to outlive the items drawn from it. A call whose object or
 * mesh cannot be resolved leaves the list at its former length.
 */
#include "battle/effects/fx_draws.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/effects/fx_assets.h"
#include "battle/effects/fx_space.h"

namespace {

// An object of one unscaled part over its count primitives.
ModelObject fx_draws_object(std::int32_t sections)
{
    ModelObject object;
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = sections;
    node.opaque_count = sections;
    object.nodes = {node};
    object.sections.resize(std::size_t(sections));
    return object;
}

Mat4 fx_draws_placed()
{
    Mat4 m = kMat4Identity;
    m[2] = 0.5f; // column 0, row 2: mirrored
    m[12] = 1.0f;
    m[13] = 2.0f;
    m[14] = 3.0f;
    return m;
}

// Two sets both holding an object of id 900: the first loaded is the one drawn.
FxAssets fx_draws_assets()
{
    FxAssets assets;
    for (int s = 0; s < 2; ++s) {
        LoadedModelSet set;
        set.set.objects = {fx_draws_object(1), fx_draws_object(2 + s)};
        set.meshes.mesh_ids = {40 + 10 * s, 41 + 10 * s};
        set.texture_base = 600 + 100 * s;
        assets.model_sets.push_back(set);
        // Set 0 adds ids 899 and 900 and set 1 adds 900 twice, so entries 1, 2 and 3 share id 900.
        // They lead to meshes 41, 50 and 51, which tells which entry a draw took.
        assets.objects.push_back(FxObjectRef{899 + s, s, 0});
        assets.objects.push_back(FxObjectRef{900, s, 1});
    }
    assets.quad[0] = fx_draws_object(1);
    assets.quad[1] = fx_draws_object(1);
    assets.facing_quad = fx_draws_object(1);
    assets.quad_mesh = 7;
    assets.facing_quad_mesh = 8;
    return assets;
}

TEST(FxDraws, ModelDrawTakesTheFirstObjectOfTheId)
{
    const FxAssets assets = fx_draws_assets();
    std::vector<DrawItem> items(1);
    fx_model_draw(assets, 900, fx_draws_placed(), 9, 0x10, 0x11223344, kMat4Identity, items);
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& item = items[1];
    EXPECT_EQ(item.bucket, 9);
    EXPECT_EQ(item.mesh, 41);
    EXPECT_EQ(item.texture_base, 600);
    EXPECT_EQ(item.primitives, assets.model_sets[0].set.objects[1].sections.data());
    EXPECT_EQ(item.primitive_count, 2);
    EXPECT_EQ(item.draw_flags, 0x10u);
    EXPECT_EQ(item.tint, 0x11223344);
    EXPECT_EQ(item.world, mat4_mirror_z(fx_draws_placed()));
    EXPECT_EQ(item.world[2], -0.5f);
    EXPECT_EQ(item.world[14], -3.0f);
    EXPECT_EQ(items[0].tint, -1) << "items already there keep their tint";

    fx_model_draw(assets, 12345, fx_draws_placed(), 9, 0, 0, kMat4Identity, items);
    EXPECT_EQ(items.size(), 2u);
    FxAssets broken = assets;
    // Entry 1 alone is broken; entries 2 and 3 still name valid objects of id 900, so an unchanged
    // size also shows that the search does not go on to them.
    broken.objects[1].object = 5;
    fx_model_draw(broken, 900, fx_draws_placed(), 9, 0, 0, kMat4Identity, items);
    EXPECT_EQ(items.size(), 2u) << "a reference past the loaded objects draws nothing";
}

TEST(FxDraws, QuadCopiesAndFlags)
{
    const FxAssets assets = fx_draws_assets();
    std::vector<DrawItem> items;
    // The order here is flags, tint, bucket, while fx_model_draw takes bucket, flags, tint; a swap
    // of these integers would still compile. The quad adds 0x20 to the flags passed: 0x400 becomes
    // 0x420.
    fx_quad_draw(assets, 260, fx_draws_placed(), 0x400, -5, 8, kMat4Identity, items);
    fx_quad_draw(assets, 219, kMat4Identity, 0x8000, 3, 6, kMat4Identity, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].primitives, assets.quad[0].sections.data());
    EXPECT_EQ(items[0].mesh, 7);
    EXPECT_EQ(items[0].texture_base, 260);
    EXPECT_EQ(items[0].draw_flags, 0x420u);
    EXPECT_EQ(items[0].bucket, 8);
    EXPECT_EQ(items[0].tint, -5);
    EXPECT_EQ(items[0].world, mat4_mirror_z(fx_draws_placed()));
    EXPECT_EQ(items[1].primitives, assets.quad[1].sections.data());
    EXPECT_EQ(items[1].mesh, 7) << "both copies draw with copy 0's mesh";
    EXPECT_EQ(items[1].draw_flags, 0x8020u);

    FxAssets none = assets;
    none.quad_mesh = -1;
    none.facing_quad_mesh = -1;
    fx_quad_draw(none, 260, kMat4Identity, 0, 0, 8, kMat4Identity, items);
    fx_facing_quad_draw(none, 260, kMat4Identity, 0, 0, 8, kMat4Identity, Vec3f{}, items);
    EXPECT_EQ(items.size(), 2u);
}

TEST(FxDraws, FacingQuadStandsAtTheTranslationScaledByTheDiagonal)
{
    const FxAssets assets = fx_draws_assets();
    std::vector<DrawItem> items;
    Mat4 m = kMat4Identity;
    m[0] = m[5] = m[10] = 2.0f;
    m[1] = 7.0f; // off the diagonal: not taken
    m[14] = 5.0f;
    // The diagonal gives a scale of 2, the translation z of 5 comes out as -5, and flags 0x1 gain
    // 0x220 to become 0x221.
    fx_facing_quad_draw(assets, 300, m, 0x1, 0x7F, 9, kMat4Identity, Vec3f{0.0f, 0.0f, 0.0f}, items);
    ASSERT_EQ(items.size(), 1u);
    const Mat4 want = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, -5, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(items[0].world[std::size_t(i)], want[std::size_t(i)], 1e-6f) << i;
    EXPECT_EQ(items[0].mesh, 8);
    EXPECT_EQ(items[0].draw_flags, 0x221u);
    EXPECT_EQ(items[0].texture_base, 300);
    EXPECT_EQ(items[0].tint, 0x7F);
    EXPECT_EQ(items[0].primitives, assets.facing_quad.sections.data());
}

} // namespace
