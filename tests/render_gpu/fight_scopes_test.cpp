#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/run/battle_run.h"
#include "battle/support/fight_fixture.h"
#include "render/renderer_core.h"
#include "render/renderer_memory_stats.h"
#include "render/renderer_meshes.h"
#include "render/renderer_scopes.h"
#include "render/renderer_textures.h"
#include "render/scene_draw_list.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using FightScopes = render_test::GpuTest;

bool fight_same_stats(const RendererMemoryStats& a, const RendererMemoryStats& b)
{
    return a.meshes == b.meshes && a.textures == b.textures && a.mesh_bytes == b.mesh_bytes &&
           a.texture_bytes == b.texture_bytes;
}

// A fight started and ended through the battle runs on a started renderer: what its loading
// made in the battle scope is gone at its end, and the figures are where they started.
TEST_F(FightScopes, AFightEndsWhereItsMemoryStarted)
{
    ASSERT_TRUE(start()) << error;
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    const std::int32_t menu_mesh = renderer_create_mesh(renderer, std::vector<std::uint8_t>(72, 1), {});
    ASSERT_GE(menu_mesh, 0);
    const RendererMemoryStats before = renderer_memory_stats(renderer);

    f.request.kind = FightKind::kFight;
    f.run.services.renderer = &renderer; // the started one, not the fixture's
    testing::internal::CaptureStdout();
    const bool started = battle_run_start(f.run, *f.world, f.request, f.error);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started) << f.error;
    EXPECT_EQ(renderer.core->scope, kScopePermanent);
    EXPECT_NE(out.find("battle memory: 1 meshes 0.0 MB, 1 textures 0.0 MB, 2 handles,"), std::string::npos)
        << out;

    // What a fight's loaders make, between the battle runs' scope calls.
    renderer_set_scope(renderer, kScopeBattle);
    EXPECT_GE(renderer_create_mesh(renderer, std::vector<std::uint8_t>(36 * 300, 2),
                                   std::vector<std::uint8_t>(60, 0)),
              0);
    EXPECT_GE(renderer_create_texture_levels(renderer, 0, 64, 64, 1, std::vector<std::uint8_t>(2048, 3)), 0);
    renderer_set_scope(renderer, kScopePermanent);
    EXPECT_FALSE(fight_same_stats(renderer_memory_stats(renderer), before));

    end_battle(f.run, *f.world);
    EXPECT_TRUE(fight_same_stats(renderer_memory_stats(renderer), before));
    EXPECT_NE(renderer.core->meshes[std::size_t(menu_mesh)].vertices.buffer, VK_NULL_HANDLE);
    EXPECT_EQ(renderer.core->scope, kScopePermanent);
    ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
    EXPECT_TRUE(renderer.core->released_meshes.empty());
}

// The effects' meshes (202 of their own besides those of their model sets) are made in the
// fight's scope: twenty fights in a row end where the first one started.
TEST_F(FightScopes, TwentyFightsLeaveTheMemoryFlat)
{
    ASSERT_TRUE(start()) << error;
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    f.run.services.renderer = &renderer;
    const RendererMemoryStats before = renderer_memory_stats(renderer);
    std::int32_t first_handles = -1; // slots, live and empty: reused from the second fight on
    for (int fight = 0; fight < 20; ++fight) {
        f.request.kind = FightKind::kFight;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool started = battle_run_start(f.run, *f.world, f.request, f.error);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(started) << fight << ": " << f.error;
        ASSERT_TRUE(f.run.effects->assets.loaded);
        EXPECT_GE(renderer_memory_stats(renderer).meshes, before.meshes + 202) << fight;
        end_battle(f.run, *f.world);
        ASSERT_TRUE(renderer_draw_frame(renderer, renderer.default_frame, SceneDrawList{}, ""));
        const RendererMemoryStats after = renderer_memory_stats(renderer);
        EXPECT_TRUE(fight_same_stats(after, before)) << fight;
        if (fight == 0)
            first_handles = after.handles;
        EXPECT_EQ(after.handles, first_handles) << fight;
    }
}

} // namespace
