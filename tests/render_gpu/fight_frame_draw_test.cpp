#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>

#include "battle/run/battle_run.h"
#include "battle/run/battle_run_draw.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/scenery.h"
#include "battle/support/fight_fixture.h"
#include "battle/support/one_part_body.h"
#include "battle/viewer/viewer_battle.h"
#include "battle/viewer/viewer_run.h"
#include "render/scene_draw.h"
#include "render_gpu/support/gpu_fixture.h"
#include "world/flow/step_input.h"

namespace {

using FightFrameDraw = render_test::GpuTest;

// The frame's draw commands that drew the body's triangle with the skinned program; the
// list is the one the scene handed to the renderer.
int fight_frame_body_draws(const Scenery& scenery, std::int32_t mesh)
{
    int found = 0;
    for (const SceneDraw& d : scenery.draw_list.records)
        found += d.program == 9 && d.mesh == mesh && d.first == 0 && d.count == 3 ? 1 : 0;
    return found;
}

// A story fight started through the battle runs on a started renderer draws its frames
// through the scene: its fighter becomes the frame's items, the renderer is handed its draw
// command (no longer a blank frame) and takes every frame, with the validation layer quiet.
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
    const std::int32_t mesh = qt_test::one_triangle_body(renderer, f.run.scenery->fighters[0]);
    ASSERT_GE(mesh, 0);
    for (int step = 0; step < 4; ++step) {
        battle_run_tick(f.run, *f.world, StepInput{});
        ASSERT_EQ(view.current.fighters[0].present, 1);
        for (DrawSnapshot* snapshot : {&view.previous, &view.current})
            snapshot->fighters[0].pose.node_flags[0][0] = 1;
        ASSERT_TRUE(battle_frame_draw(f.run, *f.world, "", 0.5f)) << SDL_GetError();
        EXPECT_EQ(f.run.scenery->draw_buckets[4].size(), 1u) << step; // the fighter's triangle
        EXPECT_EQ(fight_frame_body_draws(*f.run.scenery, mesh), 1) << step;
    }
    EXPECT_EQ(f.run.scenery->frame_count, 4);
    end_battle(f.run, *f.world);
}

// The viewer's frame draw of the same fight goes through the scene too: its frame records
// pose the fighter and the renderer is handed the fighter's draw command every frame.
TEST_F(FightFrameDraw, AViewerFightDrawsThroughTheScene)
{
    ASSERT_TRUE(start()) << error;
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    FightView view;
    auto viewer = std::make_unique<ViewerRun>();
    viewer->world = f.world.get();
    viewer->battle.services = f.run.services;
    viewer->battle.services.renderer = &renderer;
    viewer->battle.services.fight_view = &view;
    f.request.kind = FightKind::kFight;
    testing::internal::CaptureStdout();
    const bool started = battle_run_start(viewer->battle, *f.world, f.request, f.error);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started) << f.error;
    ASSERT_TRUE(viewer->battle.scenery);
    const std::int32_t mesh = qt_test::one_triangle_body(renderer, viewer->battle.scenery->fighters[0]);
    ASSERT_GE(mesh, 0);
    for (int step = 0; step < 3; ++step) {
        battle_run_tick(viewer->battle, *f.world, StepInput{});
        for (DrawSnapshot* snapshot : {&view.previous, &view.current})
            snapshot->fighters[0].pose.node_flags[0][0] = 1;
        ASSERT_TRUE(viewer_frame_draw(*viewer, 0.5f, "")) << SDL_GetError();
        EXPECT_EQ(viewer->records[0].present, 1) << step;
        EXPECT_EQ(fight_frame_body_draws(*viewer->battle.scenery, mesh), 1) << step;
    }
    EXPECT_EQ(viewer->battle.scenery->frame_count, 3);
    end_battle(viewer->battle, *f.world);
}

} // namespace
