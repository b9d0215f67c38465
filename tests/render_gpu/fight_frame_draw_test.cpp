#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>

#include "battle/run/battle_run.h"
#include "battle/run/battle_run_draw.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/model/fighter_part.h"
#include "battle/support/fight_fixture.h"
#include "render/renderer_meshes.h"
#include "render_gpu/support/gpu_fixture.h"
#include "world/flow/step_input.h"

namespace {

using FightFrameDraw = render_test::GpuTest;

// Fighter slot 0's body as one triangle on a mesh of the started renderer: the fight packs
// carry no fighter models.
void fight_frame_body(Renderer& renderer, SceneFighter& fighter)
{
    std::vector<std::uint8_t> vertices(36 * 3, 0);
    const std::vector<std::uint8_t> indices = {0, 0, 1, 0, 2, 0};
    CookedModelSet& body = fighter.part_sets[kPartBody];
    body.objects.resize(1);
    ModelNode node{};
    node.parent = -1;
    node.scale[0] = node.scale[1] = node.scale[2] = 1.0f;
    node.section_count = 1;
    node.opaque_count = 1;
    body.objects[0].nodes = {node};
    body.objects[0].sections.resize(1);
    body.objects[0].sections[0].triangle_count = 1;
    fighter.part_meshes[kPartBody].mesh_ids = {renderer_create_mesh(renderer, vertices, indices)};
    fighter.part_present[kPartBody] = 1;
}

// A story fight started through the battle runs on a started renderer draws its frames
// through the scene: its fighter becomes the frame's items and the renderer takes every
// frame, with the validation layer quiet.
TEST_F(FightFrameDraw, AStoryFightDrawsThroughTheScene)
{
    ASSERT_TRUE(start()) << error;
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    FightView view;
    f.run.services.renderer = &renderer; // the started one, not the fixture's
    f.run.services.fight_view = &view;
    ASSERT_TRUE(f.start(1)) << f.error;
    ASSERT_TRUE(f.run.scenery);
    fight_frame_body(renderer, f.run.scenery->fighters[0]);
    for (int step = 0; step < 4; ++step) {
        battle_run_tick(f.run, *f.world, StepInput{});
        ASSERT_EQ(view.current.fighters[0].present, 1);
        for (DrawSnapshot* snapshot : {&view.previous, &view.current})
            snapshot->fighters[0].pose.node_flags[0][0] = 1;
        ASSERT_TRUE(battle_frame_draw(f.run, *f.world, "", 0.5f)) << SDL_GetError();
        EXPECT_EQ(f.run.scenery->draw_buckets[4].size(), 1u) << step; // the fighter's triangle
    }
    EXPECT_EQ(f.run.scenery->frame_count, 4);
    end_battle(f.run, *f.world);
}

} // namespace
