/*
 * Checks which draw items cockpit_instruments_draw adds for a hand-built cockpit and what each one
 * carries. cockpit_fx supplies the loaded models, cockpit_block the instruments and textured quads
 * to draw from them, and cockpit_object the quad's own model. Items are read by position, so the
 * checks rely on the instruments coming first, in block order, with the quads after them. A draw
 * also writes into the models held by FxState, so a later draw on the same state sees the change.
 */
#include "battle/effects/cockpit_instruments_draw.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/hud/hud_cockpit_block.h"
#include "battle/scene/scene_services.h"

namespace {

// Unit scale lets a test read world[0] directly as the widening times the instrument's value, and
// the one opaque section gives one draw item per node.
ModelNode cockpit_node(std::int32_t parent)
{
    ModelNode node{};
    node.parent = parent;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    return node;
}

// Each node is a root (parent -1), so a part's scale never includes that of another part.
ModelObject cockpit_object(int nodes)
{
    ModelObject object;
    object.sections.resize(1);
    for (int k = 0; k < nodes; ++k)
        object.nodes.push_back(cockpit_node(-1));
    return object;
}

// Object 1245 with two parts, object 1250 with one, in one model set.
std::unique_ptr<FxState> cockpit_fx()
{
    std::unique_ptr<FxState> fx = effects_state_create();
    LoadedModelSet set;
    set.set.objects = {cockpit_object(2), cockpit_object(1)};
    set.meshes.mesh_ids = {11, 12};
    set.texture_base = 30;
    fx->assets.model_sets.push_back(std::move(set));
    // A row is an object id, the model set's index and the object's index in that set; the last
    // also picks the mesh, so 1250 draws mesh 12.
    fx->assets.objects = {{1245, 0, 0}, {1250, 0, 1}};
    return fx;
}

hud::HudCockpitBlock cockpit_block()
{
    hud::HudCockpitBlock block;
    block.cockpit_quads_on = true;
    Mat4 moved;
    mat4_translation(moved, 1.0f, 2.0f, 3.0f);
    // Id 999 has no row in assets.objects and adds no item, and neither does the quad with texture
    // -1, which leaves 2 + 1 + 0 + 1 = 4 items.
    block.cockpit_instruments = {
        {1245, moved, 0xAABBCCDDu, 0.5f}, {1250, kMat4Identity, 1u, 2.0f}, {999, kMat4Identity, 2u, -1.0f}};
    block.cockpit_quads = {{moved, 77, 5u}, {kMat4Identity, -1, 6u}};
    // Values differ from slot to slot, so an item shows which slot its instrument read: 5.25 can
    // only come from slot 5.
    for (int k = 0; k < hud::kInstrumentParams; ++k)
        block.instrument_params[std::size_t(k)] = {float(k) + 0.25f, -float(k)};
    return block;
}

struct CockpitStretchCase {
    float aspect;
    float x_scale;
};

TEST(CockpitInstrumentsDraw, InstrumentTwelveFortyFiveWidensOnlyPastFourThirds)
{
    // 1.334 is already past 4:3 yet still gives exactly 1, so there is a small margin before the
    // widening starts.
    const CockpitStretchCase cases[] = {
        {1.7777778f, 1.7777778f / 1.3333334f}, {1.3333334f, 1.0f}, {1.334f, 1.0f}, {1.25f, 1.0f}};
    for (const CockpitStretchCase& c : cases) {
        std::unique_ptr<FxState> fx = cockpit_fx();
        const hud::HudCockpitBlock block = cockpit_block();
        const ModelObject quad = cockpit_object(1);
        std::vector<DrawItem> items;
        cockpit_instruments_draw(*fx, block, quad, 9, items, c.aspect);
        // 1245's two parts, 1250's one, the one textured quad.
        ASSERT_EQ(items.size(), 4u) << c.aspect;
        const DrawItem& wide = items[0];
        EXPECT_FLOAT_EQ(wide.world[0], c.x_scale) << c.aspect;
        EXPECT_EQ(wide.world[5], 1.0f);
        EXPECT_EQ(wide.world[12], 1.0f);
        EXPECT_EQ(wide.world[14], -3.0f); // mirrored into the view's space
        EXPECT_EQ(wide.bucket, 11);
        EXPECT_EQ(wide.draw_flags, 32u);
        EXPECT_EQ(wide.mesh, 11);
        EXPECT_EQ(wide.texture_base, 30);
        EXPECT_EQ(wide.tint, std::int32_t(0xAABBCCDDu));
        EXPECT_EQ(wide.effect_params[0], std::bit_cast<std::uint32_t>(0.25f));
        // Compared as bits because -0.0f equals 0.0f as a float, which would hide a lost sign.
        EXPECT_EQ(wide.effect_params[1], std::bit_cast<std::uint32_t>(-0.0f));
        // The value is the second part's x scale.
        EXPECT_FLOAT_EQ(items[1].world[0], 0.5f * c.x_scale);
        // The value is stored in the loaded model's node and stays there after the draw.
        EXPECT_EQ(fx->assets.model_sets[0].set.objects[0].nodes[1].scale[0], 0.5f);
        const DrawItem& other = items[2];
        EXPECT_EQ(other.world[0], 1.0f);
        EXPECT_EQ(other.mesh, 12);
        EXPECT_EQ(other.tint, 1);
        EXPECT_EQ(other.effect_params[0], std::bit_cast<std::uint32_t>(5.25f));
        // A single-part model ignores its value.
        EXPECT_EQ(fx->assets.model_sets[0].set.objects[1].nodes[0].scale[0], 1.0f);
        const DrawItem& panel = items[3];
        EXPECT_EQ(panel.mesh, 9);
        EXPECT_EQ(panel.texture_base, 0);
        EXPECT_EQ(panel.texture_override, 77);
        EXPECT_EQ(panel.tint, 5);
        EXPECT_EQ(panel.world[14], -3.0f);
    }
}

TEST(CockpitInstrumentsDraw, NothingWithTheQuadsOffAndNoPanelsWithoutAQuadMesh)
{
    std::unique_ptr<FxState> fx = cockpit_fx();
    hud::HudCockpitBlock block = cockpit_block();
    const ModelObject quad = cockpit_object(1);
    std::vector<DrawItem> items;
    cockpit_instruments_draw(*fx, block, quad, -1, items, 1.5f);
    EXPECT_EQ(items.size(), 3u);
    for (const DrawItem& item : items)
        EXPECT_EQ(item.texture_override, -1);
    items.clear();
    block.cockpit_quads_on = false;
    cockpit_instruments_draw(*fx, block, quad, 9, items, 1.5f);
    EXPECT_TRUE(items.empty());
}

} // namespace
