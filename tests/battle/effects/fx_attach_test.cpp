#include "battle/effects/fx_attach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "battle/effects/fx_colour_fade.h"
#include "battle/effects/fx_reset.h"
#include "battle/effects/fx_state.h"
#include "packs/cooked_model_set.h"
#include "render/renderer.h"

namespace {

// One part with one section: one draw item per quad or model drawn.
ModelObject fx_attach_quad()
{
    ModelObject object;
    ModelNode node{};
    node.parent = -1;
    // The node starts zeroed, and a zero scale would flatten everything drawn through it.
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    object.nodes.push_back(node);
    object.sections.resize(1);
    return object;
}

// The state, the renderer that is never started and the output lists are made new for each test.
class FxAttach : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx = effects_state_create();
        fx_reset(*fx, 0, 0);
        FxAssets& a = fx->assets;
        a.loaded = true;
        a.quad[0] = a.quad[1] = a.facing_quad = fx_attach_quad();
        // Meshes 7, 8 and 9 differ, so an item shows whether it came from the plain quad, the
        // facing quad or a placed model.
        a.quad_mesh = 7;
        a.facing_quad_mesh = 8;
        LoadedModelSet set;
        set.set.objects.push_back(fx_attach_quad());
        set.meshes.mesh_ids = {9};
        set.texture_base = 50;
        a.model_sets.push_back(set);
        // Both ids lead to the same object, so their items differ by rule and not by model.
        a.objects = {FxObjectRef{1011, 0, 0}, FxObjectRef{926, 0, 0}};
        // Recognisable values, so a lamp that should be left alone can be told from one that was
        // written.
        for (LampLight& l : lamps)
            l = {{-1, -1, -1}, 0x123, 5.0f};
    }

    void attach(float fraction)
    {
        // Emptied first so that the item counts belong to this call alone.
        items.clear();
        fx_attach_to_pose(*fx, renderer, view, projection, Vec3f{0, 0, 10}, 0, fraction, items, billboards,
                          lamps);
    }

    std::unique_ptr<FxState> fx;
    Renderer renderer;
    Mat4 view = kMat4Identity;
    Mat4 projection = kMat4Identity;
    std::vector<DrawItem> items;
    std::vector<BillboardVertex> billboards;
    std::array<LampLight, 6> lamps;
};

TEST(FxColourFade, ScalesTheColourBytesAndKeepsAlpha)
{
    struct Case {
        float fade;
        std::uint32_t in, out;
    };
    // The fade is held within 0 to 1, so 1.5 changes nothing and -0.2 gives black. NaN counts as
    // 0.
    const Case cases[] = {
        {1.5f, 0x12FF8001u, 0x12FF8001u},
        {1.0f, 0xABCDEF01u, 0xABCDEF01u},
        {-0.2f, 0x7FFF8001u, 0x7F000000u},
        {0.5f, 0x40FF8001u, 0x40804001u}, // c x 0.5 + 0.5 truncated: 128, 64, 1
        {0.0f, 0xFFFFFFFFu, 0xFF000000u},
        {std::numeric_limits<float>::quiet_NaN(), 0x80FFFFFFu, 0x80000000u},
    };
    std::unique_ptr<FxState> fx = effects_state_create();
    for (const Case& c : cases) {
        fx->lamp_fade = c.fade;
        EXPECT_EQ(fx_colour_fade(*fx, c.in), c.out) << c.fade;
    }
}

TEST_F(FxAttach, NothingBeforeTheEffectsAreLoaded)
{
    fx->assets.loaded = false;
    // A lamp and a model are ready to show, so only the loaded flag can hold them back.
    fx->lamps[0].on = true;
    fx->models.push_back(FxModel{926, kMat4Identity, false});
    items.resize(2);
    const std::array<LampLight, 6> before = lamps;
    fx_attach_to_pose(*fx, renderer, view, projection, {}, 0, 0.5f, items, billboards, lamps);
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(lamps, before);
}

TEST_F(FxAttach, LampsThatAreOnComeBackFadedWithZTurned)
{
    fx->lamp_fade = 0.5f;
    fx->lamps[1] = FxLamp{{1, 2, 3}, 0xFFFF8001u, 12.0f, true};
    fx->lamps[4] = FxLamp{{4, 5, 6}, 0x00FFFFFFu, 10.0f, true};
    attach(0.0f);
    // z changes sign and the range is kept; alpha stays even when it is 0, as lamp 4 shows.
    EXPECT_EQ(lamps[1], (LampLight{{1, 2, -3}, 0xFF804001u, 12.0f}));
    EXPECT_EQ(lamps[4], (LampLight{{4, 5, -6}, 0x00808080u, 10.0f}));
    for (const int k : {0, 2, 3, 5})
        EXPECT_EQ(lamps[k], (LampLight{{-1, -1, -1}, 0x123, 5.0f})) << k;
}

TEST_F(FxAttach, SpritesDrawBetweenTheirLastTwoPlacesAtTheirFrame)
{
    struct Case {
        std::int32_t steps;
        float fraction;
        float x;
    };
    // t = (steps + fraction) / 2 within 0..1, from x 2 to x 6.
    const Case cases[] = {
        {0, 0.0f, 2.0f}, {0, 1.0f, 4.0f}, {1, 1.0f, 6.0f}, {3, 0.5f, 6.0f}, {-4, 0.0f, 2.0f}};
    fx->tables.sprite_kinds = {SpriteKind{300, 10, 1, false, false, 0x4u},
                               SpriteKind{400, 10, 1, true, true, 0}};
    FxSprite& s = fx->sprites[5];
    s.active = s.visible = true;
    s.kind = 0;
    // Selects the frame: texture 300 + 3 = 303 here, and 403 for the second kind.
    s.previous_age = 3;
    s.colour = 0x80FFFFFFu;
    s.scale = 2.0f;
    mat4_translation(s.previous_matrix, 2, 0, 0);
    mat4_translation(s.matrix, 6, 0, 0);
    for (const Case& c : cases) {
        fx->steps_since_update = c.steps;
        attach(c.fraction);
        ASSERT_EQ(items.size(), 1u);
        const DrawItem& item = items[0];
        EXPECT_EQ(item.bucket, 9);
        EXPECT_EQ(item.mesh, 8); // the facing quad
        EXPECT_EQ(item.texture_base, 303);
        EXPECT_EQ(item.tint, std::int32_t(0x80FFFFFFu));
        // The kind's own 0x4 is joined to the 0x220 of this sprite type; the second kind has none
        // and gets 0x20.
        EXPECT_EQ(item.draw_flags, 0x4u | 0x220u);
        EXPECT_NEAR(item.world[12], c.x, 1e-6f) << c.steps << " " << c.fraction;
    }
    s.kind = 1; // a quad turned to the eye, sized by the sprite's scale
    fx->steps_since_update = 1;
    attach(1.0f);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].mesh, 7);
    EXPECT_EQ(items[0].texture_base, 403);
    EXPECT_EQ(items[0].draw_flags, 0x20u);
    // The length of the first axis is the scale whichever way the quad was turned.
    EXPECT_NEAR(std::hypot(items[0].world[0], items[0].world[1], items[0].world[2]), 2.0f, 1e-5f);
    s.visible = false;
    attach(1.0f);
    EXPECT_TRUE(items.empty());
}

TEST_F(FxAttach, MarksAndPlacedModelsByTheirRules)
{
    fx->lamp_fade = 0.5f;
    fx->mark_count = 2;
    fx->marks[0].kind = 0;
    fx->marks[1].kind = 3;
    fx->marks[2].kind = 3; // past the count
    Mat4 at;
    mat4_translation(at, 1, 2, 3);
    // 1011 and 926 have objects, 261 is drawn as a quad with its number as texture, and 5555 is
    // unknown and gives no item. With the two marks that makes five.
    fx->models = {FxModel{1011, at, false}, FxModel{926, at, false}, FxModel{261, at, true},
                  FxModel{5555, at, false}};
    attach(0.0f);
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].texture_base, 219);
    EXPECT_EQ(items[1].texture_base, 260);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(items[i].bucket, 8);
        EXPECT_EQ(items[i].draw_flags, 0x10400u | 0x20u);
        // Marks keep full white despite the fade of 0.5, while the models below are halved to 0x80
        // a channel.
        EXPECT_EQ(items[i].tint, -1);
    }
    EXPECT_EQ(items[2].mesh, 9);
    EXPECT_EQ(items[2].draw_flags, 0x8000u);
    EXPECT_EQ(items[3].draw_flags, 0u);
    EXPECT_EQ(items[3].texture_base, 50);
    EXPECT_EQ(items[3].world[14], -3.0f); // drawn through the z mirror
    EXPECT_EQ(items[4].texture_base, 261);
    EXPECT_EQ(items[4].draw_flags, 0x8020u);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(items[i].bucket, 9);
        EXPECT_EQ(items[i].tint, std::int32_t(0xFF808080u));
    }
}

TEST_F(FxAttach, TheViewAndTheFlareProbeAreKept)
{
    mat4_translation(view, 1, 0, 0);
    mat4_scale(projection, 2, 2, 1);
    // A value that isn't 0, so the check proves that the call wrote it.
    fx->screen_scale = 9.0f;
    attach(0.0f);
    // The shift of 1 is doubled by the projection's scale; multiplied the other way round it would
    // stay 1.
    EXPECT_EQ(fx->view_matrix[12], 2.0f); // view, then projection
    EXPECT_EQ(fx->view_matrix[0], 2.0f);
    EXPECT_EQ(fx->screen_scale, 0.0f); // a renderer that never started reads nothing
}

} // namespace
