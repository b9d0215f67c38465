/*
 * Puts hand-made quads on meshes of their own and registers them as effect models, so that a mesh
 * id found in a drawn frame tells which effect put it there. The helpers build the vertices, the
 * mesh and the one-node model. The test starts the renderer and then the fight, ticks once, writes
 * the effect state directly, draws, and looks for its mesh ids first in the scenery's draw items
 * and then in its draw list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <span>
#include <vector>

#include <SDL3/SDL_error.h>

#include "battle/effects/fx_decals.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "battle/run/battle_run.h"
#include "battle/run/battle_run_draw.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/scenery.h"
#include "battle/support/fight_fixture.h"
#include "render/renderer_meshes.h"
#include "render/scene_draw.h"
#include "render_gpu/support/gpu_fixture.h"
#include "world/flow/step_input.h"

namespace {

using FxWorldDrawsGpu = render_test::GpuTest;

// A square of two triangles facing +z, on a mesh of the started renderer.
std::vector<ModelVertex> fx_world_square()
{
    // Bit 0 of i picks the x side and bit 1 the y side: i = 2 gives (-0.5, 0.5) with texture
    // coordinates (0, 1). fx_world_mesh's index pattern relies on this order.
    std::vector<ModelVertex> v;
    for (int i = 0; i < 4; ++i)
        v.push_back(ModelVertex{{float(i & 1) - 0.5f, float(i >> 1) - 0.5f, 0.0f},
                                {0.0f, 0.0f, 1.0f},
                                {255, 255, 255, 255},
                                {float(i & 1), float(i >> 1)}});
    return v;
}

// Takes vertices in groups of four, each laid out as fx_world_square makes them. The result is the
// renderer's mesh id; callers treat a negative one as failure.
std::int32_t fx_world_mesh(Renderer& renderer, const std::vector<ModelVertex>& vertices)
{
    std::vector<std::uint16_t> indices;
    // Each quad's indices are shifted by its first vertex, so quad 1 gives 4, 5, 6, 6, 5, 7. The
    // two triangles share the edge between corners 1 and 2.
    for (std::uint16_t q = 0; q < vertices.size() / 4; ++q)
        for (std::uint16_t k : {0, 1, 2, 2, 1, 3})
            indices.push_back(std::uint16_t(4 * q + k));
    return renderer_create_mesh(
        renderer,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(vertices.data()),
                                      vertices.size() * sizeof(ModelVertex)),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(indices.data()),
                                      indices.size() * sizeof(std::uint16_t)));
}

// The argument only sets the section's triangle count. The object's own vertices stay the four of
// one square, so with 64 triangles the full geometry is in the mesh that is paired with the
// object.
ModelObject fx_world_object(int triangles)
{
    ModelObject object;
    object.vertices = fx_world_square();
    ModelSection section;
    section.triangle_count = triangles;
    object.sections.push_back(section);
    ModelNode node{};
    node.parent = -1;
    // The node starts zeroed, and a scale left at zero would shrink the model to a point.
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    object.nodes.push_back(node);
    return object;
}

// A story fight whose effects hold a trail, a decal, a bubble and a blast at fighter 0: one
// frame draws them all through the scene with the validation layer quiet.
TEST_F(FxWorldDrawsGpu, ATrailADecalABubbleAndABlastInOneFrame)
{
    ASSERT_TRUE(start()) << error;
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    FightView view;
    // The run holds plain pointers to the renderer and the view, so both must outlive its use of
    // them.
    f.run.services.renderer = &renderer;
    f.run.services.fight_view = &view;
    ASSERT_TRUE(f.start(1)) << f.error;
    ASSERT_TRUE(f.run.scenery);
    FxState& fx = *f.run.scenery->effects;
    ASSERT_TRUE(fx.assets.loaded);
    // No further tick runs before the draw, so the effect state written below reaches the frame as
    // it was set.
    battle_run_tick(f.run, *f.world, StepInput{});

    // The blast, decal and bubble models on meshes of their own.
    LoadedModelSet set;
    set.texture_base = 0;
    std::set<std::int32_t> meshes;
    for (const std::int32_t id : {1007, 918, 1021, 1051}) {
        // New entries go in front of any that share their id. Each names the set by the index it
        // will have once pushed after the loop, and the object by its coming place in that set:
        // 1007 gets object 0, 918 object 1.
        fx.assets.objects.insert(
            fx.assets.objects.begin(),
            FxObjectRef{id, std::int32_t(fx.assets.model_sets.size()), std::int32_t(set.set.objects.size())});
        const std::int32_t mesh = fx_world_mesh(renderer, fx_world_square());
        ASSERT_GE(mesh, 0) << SDL_GetError();
        meshes.insert(mesh);
        // Mesh ids and objects are pushed together, so the same index finds both.
        set.meshes.mesh_ids.push_back(mesh);
        set.set.objects.push_back(fx_world_object(2));
    }
    fx.assets.model_sets.push_back(set);
    // The trail's template of 32 quads, in case the fight packs' trail object has none.
    if (fx.assets.trail_vertices.size() < 8 || fx.assets.trail_meshes[0][0] < 0) {
        fx.assets.trail_vertices.clear();
        for (int q = 0; q < 32; ++q)
            for (const ModelVertex& v : fx_world_square())
                fx.assets.trail_vertices.push_back(v);
        fx.assets.trail_meshes[0][0] = fx_world_mesh(renderer, fx.assets.trail_vertices);
        fx.assets.trail_models[0] = fx_world_object(64);
    }
    ASSERT_GE(fx.assets.trail_meshes[0][0], 0);
    meshes.insert(fx.assets.trail_meshes[0][0]);

    const FighterSlot& fighter = f.world->fighters[0];
    const Vec3f at = fixed_to_draw_vec3(fighter.position[0], fighter.position[1], fighter.position[2]);
    FxTrail& trail = fx.trails[0];
    trail.active = true;
    trail.count = 20;
    trail.hold = 32;
    trail.params[0] = 0.3f;
    trail.params[1] = 1.5f;
    trail.params[2] = 255.0f;
    // Every point is filled, not just the number in count, in a line along x that starts one unit
    // above the fighter's position.
    for (int i = 0; i < FxTrail::kPoints; ++i)
        trail.points[i] = {at.x + 0.2f * float(i), at.y + 1.0f, at.z};
    trail.previous_head = trail.points[0];
    Mat4 place = kMat4Identity;
    place[12] = at.x;
    place[13] = at.y;
    place[14] = at.z;
    decal_add(fx, place);
    decal_spawn(fx, *f.world);
    FxBubble& bubble = fx.bubbles[0];
    bubble.shown = true;
    bubble.opacity = 0.3f;
    bubble.size = 2.0f;
    // Equal current and previous positions leave the bubble without movement between them.
    bubble.position = bubble.prev_position = {at.x, at.y + 1.0f, at.z};
    ShotModel& blast = fx.shots[0];
    blast.kind = 2;
    blast.source_slot = 0;
    blast.matrix = place;
    blast.age = 8.0f;
    blast.extent = 1.0f;

    ASSERT_TRUE(battle_frame_draw(f.run, *f.world, "", 0.5f)) << SDL_GetError();
    // Items on other meshes are passed over and repeats collapse in the set, so the comparison
    // fails only when one of the test's meshes has no item.
    std::set<std::int32_t> itemised;
    for (const DrawItem& item : f.run.scenery->draw_items)
        if (meshes.count(item.mesh) != 0)
            itemised.insert(item.mesh);
    EXPECT_EQ(itemised, meshes) << "a trail, the blast's two models, a decal and a bubble";
    // This counts records rather than distinct meshes, and one is enough to show that the test's
    // items got as far as the draw list.
    int drawn = 0;
    for (const SceneDraw& d : f.run.scenery->draw_list.records)
        drawn += meshes.count(d.mesh) != 0 ? 1 : 0;
    EXPECT_GT(drawn, 0);
    end_battle(f.run, *f.world);
}

} // namespace
