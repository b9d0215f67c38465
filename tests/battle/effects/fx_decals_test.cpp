/*
 * Checks ground decals: when a fighter lays one, how it lines up with the floor, how it ages and
 * is drawn, and the developer switch that lays them at intervals. decal_add takes a free entry in
 * FxState, decal_spawn both lays new decals and ages the live ones, and decals_draw appends an
 * item for the frame reached. Because laying and ageing share a call, a fresh decal already reads
 * frame 0 and life 29 afterwards. Ageing goes on without a fight.
 */
#include "battle/effects/fx_decals.h"
#include "world/fixed/fixed_point.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/fx_decals_draw.h"
#include "battle/effects/fx_pass_assets.h"
#include "battle/effects/fx_state.h"
#include "packs/collision_grid.h"
#include "packs/pack_entry_reader.h"
#include "packs/pack_entry_writer.h"
#include "world/support/world_builder.h"
#include "world_loaders/stage_collision.h"

namespace {

constexpr std::int32_t kDecalOne = 65536;
constexpr float kDecalHalfRoot = 0.70710677f;

// A 32 x 4 x 32 grid of 10-unit cells round the origin, every cell listing one floor face at
// y 0 whose first edge runs diagonally; its surface has the decal's kind bits when asked.
BattleCollisionGrid decal_micro_grid(bool decal_surface)
{
    CollisionGrid entry;
    entry.asset = 3;
    entry.dims[0] = 32;
    entry.dims[1] = 4;
    entry.dims[2] = 32;
    for (int i = 0; i < 3; ++i)
        entry.cell[i] = 10.0f;
    // The flagged fighter stands at x 1, z 2, inside this triangle, which covers the side where x
    // is at most z. The first edge runs along (1, 0, 1); mirrored in z it gives the axis 0.7071,
    // 0, -0.7071 expected of a decal on the face.
    CollisionTriangle face{};
    const float corners[3][3] = {{-100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
    for (int i = 0; i < 3; ++i) {
        face.v0[i] = corners[0][i];
        face.v1[i] = corners[1][i];
        face.v2[i] = corners[2][i];
    }
    face.normal[1] = 1.0f;
    face.surface = 1;
    entry.triangles = {face};
    // Zero is a position in refs, where the list names triangle 0 and ends with -1, so all cells
    // share that one list.
    entry.cells.assign(BattleCollisionGrid::kCellCount, 0);
    entry.refs = {0, -1};
    entry.floor_cells.assign(BattleCollisionGrid::kColumnCount, -1);
    entry.surface_bits[1] = decal_surface ? 0x2000 : 0x4000;
    // Through the pack entry's bytes, as a stage pack hands the grid over.
    PackEntryWriter writer;
    encode_collision_grid_payload(writer, entry);
    PackEntryReader reader(writer.bytes.data(), writer.bytes.size());
    CollisionGrid decoded;
    decode_collision_grid_payload(reader, decoded);
    BattleCollisionGrid grid;
    std::string error;
    EXPECT_TRUE(load_stage_collision(grid, decoded, error)) << error;
    return grid;
}

// on_face tells whether the axes should follow the face's edge or stay level. translation is in
// drawing space, one leg radius below the fighter, so a height of 1.5 gives 0.5.
struct DecalCase {
    const char* name;
    bool flagged;
    bool on_ground;
    float y;
    float base_height;
    bool decal_surface;
    bool on_face;
    Vec3f translation;
};

TEST(GroundDecals, FlaggedFightersOverTheMicroGrid)
{
    const DecalCase cases[] = {
        {"on the ground over the face", true, true, 0.0f, 0.0f, true, true, {1, -1, -2}},
        {"in the air, low point near the face", true, false, 1.5f, -0.2f, true, true, {1, 0.5f, -2}},
        {"in the air, high above it", true, false, 3.0f, 0.5f, true, false, {1, 2, -2}},
        {"a surface of another kind", true, true, 0.0f, 0.0f, false, false, {1, -1, -2}},
        {"not flagged", false, true, 0.0f, 0.0f, true, false, {}},
    };
    for (const DecalCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldBuilder builder;
        builder.data().collision = decal_micro_grid(c.decal_surface);
        FighterSlot& f = builder.fighter(3, -1, {kDecalOne, std::int32_t(c.y * kDecalOne), 2 * kDecalOne});
        f.leg_radius = kDecalOne;
        f.grounded = c.on_ground ? 1 : 0;
        f.move_events = c.flagged ? 0x20 : 0x10;
        f.pose.attach_points[13].position[1] = std::int32_t(c.base_height * kDecalOne);
        std::unique_ptr<World> world = builder.build();
        std::unique_ptr<FxState> fx = effects_state_create();
        decal_spawn(*fx, *world);
        const FxDecal& d = fx->decals[0];
        if (!c.flagged) {
            EXPECT_EQ(d.life, 0);
            EXPECT_EQ(d.frame, -1);
            continue;
        }
        EXPECT_EQ(d.life, 29);
        EXPECT_EQ(d.frame, 0);
        EXPECT_FLOAT_EQ(d.fade, 29.0f / 30.0f);
        EXPECT_EQ(fx->decals[1].life, 0);
        const Mat4 level = kMat4Identity;
        const Mat4 on_face = {kDecalHalfRoot, 0, -kDecalHalfRoot, 0, 0, 1, 0, 0,
                              kDecalHalfRoot, 0, kDecalHalfRoot,  0, 0, 0, 0, 1};
        // A flagged fighter gets a decal in each case; a face that is too far off or of another
        // kind changes only its axes.
        const Mat4& axes = c.on_face ? on_face : level;
        for (int i = 0; i < 12; ++i)
            EXPECT_NEAR(d.matrix[std::size_t(i)], axes[std::size_t(i)], 1e-6f) << i;
        EXPECT_NEAR(d.matrix[12], c.translation.x, 1e-5f);
        EXPECT_NEAR(d.matrix[13], c.translation.y, 1e-5f);
        EXPECT_NEAR(d.matrix[14], c.translation.z, 1e-5f);
    }
}

TEST(GroundDecals, ThirtyUpdatesOfLifeAndATwentyRing)
{
    std::unique_ptr<FxState> fx = effects_state_create();
    WorldBuilder builder;
    std::unique_ptr<World> orbit = builder.without_fight().build();
    Mat4 m = kMat4Identity;
    m[12] = 4.0f;
    m[14] = -6.0f;
    decal_add(*fx, m);
    std::vector<std::int32_t> frames;
    // Thirty updates step through frames 0 to 29, and the next one sets the frame to -1.
    for (int u = 0; u < 31; ++u) {
        decal_spawn(*fx, *orbit);
        frames.push_back(fx->decals[0].frame);
    }
    for (int u = 0; u < 30; ++u)
        EXPECT_EQ(frames[std::size_t(u)], u);
    EXPECT_EQ(frames[30], -1);
    EXPECT_EQ(fx->decals[0].life, 0);
    EXPECT_EQ(fx->decals[0].fade, 0.0f);

    // The expired decal left entry 0 free, so these fill the ring from there with heights 0 to 19.
    // The twenty-first finds no room and is dropped, and no live decal is overwritten. m keeps
    // height 20 for the drawing below.
    for (int n = 0; n < 21; ++n) {
        m[13] = float(n);
        decal_add(*fx, m);
    }
    for (int n = 0; n < FxState::kDecals; ++n)
        EXPECT_EQ(fx->decals[n].matrix[13], float(n));

    // Drawn: frame 0 and 29's models, scaled, with the place and fade in the effect words.
    std::unique_ptr<FxState> drawn = effects_state_create();
    // Frame 0 uses model 1021 and frame 29 model 1050; in the order listed here they come out as
    // meshes 100 and 101.
    fx_pass_test::pass_assets(drawn->assets, {1021, 1050});
    decal_add(*drawn, m);
    decal_spawn(*drawn, *orbit);
    std::vector<DrawItem> items;
    decals_draw(*drawn, kMat4Identity, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].bucket, 6);
    EXPECT_EQ(items[0].mesh, 100);
    EXPECT_FLOAT_EQ(items[0].world[0], 0.1f);
    EXPECT_FLOAT_EQ(items[0].world[5], 0.2f);
    EXPECT_EQ(items[0].effect_params[0], std::bit_cast<std::uint32_t>(4.0f));
    EXPECT_EQ(items[0].effect_params[1], std::bit_cast<std::uint32_t>(20.0f));
    EXPECT_EQ(items[0].effect_params[2], std::bit_cast<std::uint32_t>(6.0f));
    EXPECT_EQ(items[0].effect_params[3], 0u);
    EXPECT_EQ(items[0].effect_params[4], std::bit_cast<std::uint32_t>(29.0f / 30.0f));
    for (int u = 0; u < 29; ++u)
        decal_spawn(*drawn, *orbit);
    items.clear();
    decals_draw(*drawn, kMat4Identity, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].mesh, 101);
    // The width grows from 0.1 by 0.05 * frame / 30, which makes about 0.148 at frame 29.
    EXPECT_FLOAT_EQ(items[0].world[0], 29.0f / 30.0f * 0.05f + 0.1f);
}

TEST(GroundDecals, DeveloperSwitch)
{
    struct ParseCase {
        const char* text;
        std::int32_t period;
        float distance;
    };
    // A part that is missing or cannot be read keeps its default, 30 for the period and 8 for the
    // distance.
    const ParseCase parses[] = {
        {"", 30, 8.0f}, {"5", 5, 8.0f}, {"0,2.5", 0, 2.5f}, {"12,3.5", 12, 3.5f}, {"x", 30, 8.0f}};
    for (const ParseCase& c : parses) {
        const DecalDevSwitch s = decal_dev_switch_parse(c.text);
        EXPECT_EQ(s.period, c.period) << c.text;
        EXPECT_EQ(s.distance, c.distance) << c.text;
    }
    // A full turn is 2^32 and the result is 16.16 radians, so a quarter gives pi / 2 * 65536 =
    // 102943.7, rounded to 102944. A single unit is too small and gives 0.
    EXPECT_EQ(fixed::angle_to_radians16(0x40000000), 102944);
    EXPECT_EQ(fixed::angle_to_radians16(-0x40000000), -102944);
    EXPECT_EQ(fixed::angle_to_radians16(std::int32_t(0x80000000u)), -205887);
    EXPECT_EQ(fixed::angle_to_radians16(1), 0);

    WorldBuilder builder;
    FighterSlot& f = builder.fighter(0, 0, {0, 2 * kDecalOne, 0});
    f.heading = 0x40000000u;
    std::unique_ptr<World> world = builder.build();
    std::unique_ptr<FxState> fx = effects_state_create();
    ASSERT_EQ(setenv("GRAVELSTORM_DEV_DECAL", "2,4", 1), 0);
    decal_spawn(*fx, *world); // update 0: a decal 4 units along the heading
    fx->update_count = 1;
    decal_spawn(*fx, *world);
    fx->update_count = 4;
    // The variable is read again on a later call, so the change takes effect. Update 4 would be
    // due with a period of 2, but a period of 0 lays nothing. What remains is one decal aged three
    // times, with life 27.
    ASSERT_EQ(setenv("GRAVELSTORM_DEV_DECAL", "0", 1), 0);
    decal_spawn(*fx, *world);
    unsetenv("GRAVELSTORM_DEV_DECAL");
    EXPECT_NEAR(fx->decals[0].matrix[12], 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(fx->decals[0].matrix[13], 1.5f);
    EXPECT_NEAR(fx->decals[0].matrix[14], 0.0f, 1e-4f);
    EXPECT_EQ(fx->decals[0].life, 27);
    EXPECT_EQ(fx->decals[1].life, 0);
}

} // namespace
