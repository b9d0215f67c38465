#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <SDL3/SDL_error.h>

#include "battle/run/battle_run.h"
#include "battle/scene/fight_view.h"
#include "battle/scene/scenery.h"
#include "battle/support/fight_fixture.h"
#include "battle/support/one_part_body.h"
#include "render/renderer_views.h"
#include "render/scene_draw.h"
#include "render_gpu/support/gpu_fixture.h"
#include "ui/ui_frame.h"
#include "world/flow/step_input.h"

namespace {

using VersusViewsDraw = render_test::GpuTest;

// A versus fight of four seats from the versus set-up: each frame draws the four views where
// the layout put them, each with the fighters' draws in its own command range and its own
// HUD sprites marked for it, on the started renderer with the validation layer quiet.
TEST_F(VersusViewsDraw, FourSeatsDrawFourViewsEachWithItsHud)
{
    ASSERT_TRUE(start()) << error;
    FightFixture f;
    ASSERT_TRUE(f.write_packs()) << f.error;
    FightView view;
    f.run.services.renderer = &renderer;
    f.run.services.fight_view = &view;
    f.ui.renderer = &renderer;
    f.request.versus = true;
    f.request.kind = FightKind::kFight;
    for (bool& joined : f.request.seat_joined)
        joined = true;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool started = battle_run_start(f.run, *f.world, f.request, f.error);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started) << f.error;
    ASSERT_TRUE(f.run.vs);
    ASSERT_TRUE(f.run.scenery);
    const ViewLayout& layout = f.run.view_layout;
    ASSERT_EQ(layout.views, 4);
    ASSERT_EQ(renderer_view_count(renderer), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(renderer_view_rect(renderer, k)[0], layout.view[k].frame.x) << k;
        EXPECT_EQ(renderer_view_rect(renderer, k)[1], layout.view[k].frame.y) << k;
    }
    Scenery& scenery = *f.run.scenery;
    // Nor do they carry the HUD's pictures: every global texture a 32 x 32 square, drawn
    // white.
    f.ui.sheets.images.resize(4096);
    for (SheetImage& image : f.ui.sheets.images)
        image.rect = {0.0f, 0.0f, 32.0f, 32.0f};
    std::vector<std::int32_t> meshes;
    for (int k = 0; k < 4; ++k)
        meshes.push_back(qt_test::one_triangle_body(renderer, scenery.fighters[k]));

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        battle_run_tick(f.run, *f.world, StepInput{});
        for (DrawSnapshot* snapshot : {&view.previous, &view.current})
            for (FighterDrawRecord& record : snapshot->fighters)
                record.pose.node_flags[0][0] = 1;
        // The fight packs' fighters carry no ready weapon, so the versus rounds take them out
        // of the fight at once and their HUDs would hide: shown by hand.
        for (hud::HudFighter& shown : f.run.hud.fighters)
            shown.visible = true;
        f.ui.draw_list.clear();
        battle_hud_draw(f.run, *f.world, view, f.ui, renderer, 0.5f);
        EXPECT_EQ(f.run.draw_log.hud_views, 4);
        const std::vector<SpriteQuad> hud = f.ui.draw_list;
        ui_draw_frame(f.ui);
        ASSERT_TRUE(battle_frame_draw(f.run, *f.world, "", 0.5f)) << SDL_GetError();

        const FrameSettings& settings = scenery.frame_settings;
        EXPECT_EQ(settings.view_count, 4);
        std::int32_t next = 0;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const FrameSettings::View& v = settings.views[i];
            const ViewLayout::Rect& fill = layout.view[i].fill;
            EXPECT_EQ(v.rect[0], fill.x);
            EXPECT_EQ(v.rect[1], fill.y);
            EXPECT_EQ(v.rect[2], fill.w);
            EXPECT_EQ(v.rect[3], fill.h);
            EXPECT_EQ(v.first_command, next);
            next = v.first_command + v.command_count;
            int bodies = 0;
            for (std::int32_t c = v.first_command; c < next; ++c) {
                const SceneDraw& d = scenery.draw_list.records[std::size_t(c)];
                for (const std::int32_t mesh : meshes)
                    bodies += d.program == 9 && d.mesh == mesh ? 1 : 0;
            }
            EXPECT_GT(bodies, 0) << "the fighters in this view";
            int own = 0;
            for (const SpriteQuad& quad : hud)
                own += quad.view == i ? 1 : 0;
            EXPECT_GT(own, 0) << "its HUD, placed by the renderer in its view";
        }
        EXPECT_EQ(std::size_t(next), scenery.draw_list.records.size());
    }
    end_battle(f.run, *f.world);
}

} // namespace
