/*
 * Checks how scene_draw_frame passes a fight's screen effects to the sprite batcher and tells the
 * effects where the view lies. scene_screen_fx() queues three sprites in a fresh effects state,
 * which each test attaches to a scenery before drawing. The first two tests read the batcher's
 * records, for one view and for two; the last reads the view_extent that drawing writes back into
 * the effects state.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "battle/effects/fx_state.h"
#include "battle/run/scene_draw_frame.h"
#include "battle/scene/scene_services.h"
#include "battle/scene/scene_view.h"
#include "battle/scene/scenery.h"
#include "battle/scene/support/recording_renderer.h"
#include "render/renderer_sprites.h"
#include "render/sprite_batcher.h"

namespace {

// A fight's effects with a scan line, a noise row and one flare sprite queued.
std::unique_ptr<FxState> scene_screen_fx()
{
    std::unique_ptr<FxState> fx = effects_state_create();
    // The tests recognise the effects by these texture numbers, 5 and 6, in the batcher's records.
    fx->assets.textures[1] = 5;
    fx->assets.textures[2] = 6;
    fx->lamp_fade = 1.0f;
    SpriteQuad scan;
    scan.key = 547;
    scan.y = 100.0f;
    scan.w = 576.0f;
    scan.h = 1.0f;
    // The copies differ from the scan line in their key alone. With y 100 and height 1 shared by
    // all three, the two-view test can hold every record to the same expected place.
    SpriteQuad noise = scan;
    noise.key = 320;
    SpriteQuad flare = scan;
    flare.key = 293;
    fx->screen_sprites = {scan, noise, flare};
    fx->screen_sprites_wide = 2;
    // Matched against SceneView::seat when there are two views. The one-view test leaves its
    // view's seat at the default and still expects the effects.
    fx->overlay_seat = 1;
    return fx;
}

TEST(SceneScreenSprites, OneViewDrawsEveryEffectSpriteOnceAFrame)
{
    qt_test::RecordingRenderer rec;
    std::unique_ptr<Scenery> scenery = std::make_unique<Scenery>();
    scenery_init(*scenery);
    std::unique_ptr<FxState> fx = scene_screen_fx();
    // The scenery only borrows the effects; fx owns them and has to live through the draw calls.
    scenery->effects = fx.get();
    std::vector<SpriteQuad> menu(1);
    SceneView view;
    // The second pass shows that effect sprites do not pile up: the list is set anew before each
    // draw, and the count must be four again, not seven.
    for (int frame = 0; frame < 2; ++frame) {
        renderer_set_sprites(rec.renderer, menu, {});
        ASSERT_TRUE(scene_draw_frame(*scenery, rec.renderer, &view, 1, nullptr, "", 1.0f, 0.0f));
        const std::vector<SpriteRecord>& records = rec.renderer.sprites->records;
        // One menu sprite, which comes first at index 0, and three records from the effects after
        // it.
        ASSERT_EQ(records.size(), 4u) << frame;
        EXPECT_EQ(records[1].texture, -2); // the whole picture
        EXPECT_EQ(records[2].texture, 6);
        EXPECT_EQ(records[3].texture, 5);
        // With a single view the sprite carries -1 rather than view index 0.
        EXPECT_EQ(records[3].quad.view, -1);
    }
}

TEST(SceneScreenSprites, OnlyTheOverlaySeatsViewGetsTheOverlaysInATwoViewFight)
{
    qt_test::RecordingRenderer rec;
    std::unique_ptr<Scenery> scenery = std::make_unique<Scenery>();
    scenery_init(*scenery);
    std::unique_ptr<FxState> fx = scene_screen_fx();
    scenery->effects = fx.get();
    SceneView views[2];
    views[0].seat = 0;
    views[0].rect = {0.0f, 0.0f, 640.0f, 240.0f};
    views[1].seat = 1;
    views[1].rect = {0.0f, 240.0f, 640.0f, 240.0f};
    // No menu sprites this time, so the records hold effects alone.
    renderer_set_sprites(rec.renderer, {}, {});
    ASSERT_TRUE(scene_draw_frame(*scenery, rec.renderer, views, 2, nullptr, "", 1.0f, 0.0f));
    const std::vector<SpriteRecord>& records = rec.renderer.sprites->records;
    // Both records belong to view 1, whose seat is the overlay seat; view 0 adds none.
    ASSERT_EQ(records.size(), 2u);
    for (const SpriteRecord& record : records) {
        EXPECT_EQ(record.quad.view, 1);
        EXPECT_FLOAT_EQ(record.quad.h, 1.0f);
        // The offset below 16 shrinks with the view: 100 - 16 = 84, 84 * 240 / 448 = 45, and 45 +
        // 16 = 61. The height is not scaled and stays 1, and the view's own top of 240 is not part
        // of y.
        EXPECT_FLOAT_EQ(record.quad.y, 84.0f * 240.0f / 448.0f + 16.0f);
    }
}

// The view's centre and half size in 640 x 480 units, which the sun glare is placed by: on a
// 1280 x 720 target the frame's scale is 1.5 with 160 pixels beside it; without the 4:3 fit
// the picture stretches 2 across and 1.5 down, with it 1.5 both ways.
TEST(SceneScreenSprites, TheDrawnViewsExtentIsWrittenForTheEffects)
{
    struct Case {
        const char* what;
        bool fit;
        std::array<float, 4> rect;
        std::array<float, 4> extent;
    };
    // Whole view, stretched: the centre is at pixel 320 * 2 = 640, less the 160 beside the picture
    // is 480, and 480 / 1.5 = 320. The half width is 640 / 1.5, about 426.67, so it reaches beyond
    // the 640-unit picture. Fitted, it is 480 / 1.5 = 320.
    const Case cases[] = {
        {"whole view, stretched", false, {0, 0, 640, 480}, {320.0f, 240.0f, 320.0f * 2.0f / 1.5f, 240.0f}},
        {"whole view, fitted", true, {0, 0, 640, 480}, {320.0f, 240.0f, 320.0f, 240.0f}},
        // ((160 * 2) - 160) / 1.5, 120; 160 * 2 / 1.5, 120.
        {"top-left quarter, stretched",
         false,
         {0, 0, 320, 240},
         {160.0f / 1.5f, 120.0f, 320.0f / 1.5f, 120.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qt_test::RecordingRenderer rec;
        rec.renderer.target_width = 1280;
        rec.renderer.target_height = 720;
        rec.renderer.settings.fit_43 = c.fit ? 1 : 0;
        std::unique_ptr<Scenery> scenery = std::make_unique<Scenery>();
        scenery_init(*scenery);
        std::unique_ptr<FxState> fx = scene_screen_fx();
        scenery->effects = fx.get();
        SceneView view;
        view.rect = c.rect;
        ASSERT_TRUE(scene_draw_frame(*scenery, rec.renderer, &view, 1, nullptr, "", 1.0f, 0.0f));
        // Dividing by 1.5 is not exact in floating point, hence the tolerance.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(fx->view_extent[i], c.extent[std::size_t(i)], 1e-3f) << i;
    }

    // Several views: each view's own before its hand-over, so the last one drawn stays.
    qt_test::RecordingRenderer rec;
    // A 640 x 480 target has scale 1 and no side margin, so the expected extents can be read
    // straight from the rects.
    rec.renderer.target_width = 640;
    rec.renderer.target_height = 480;
    std::unique_ptr<Scenery> scenery = std::make_unique<Scenery>();
    scenery_init(*scenery);
    std::unique_ptr<FxState> fx = scene_screen_fx();
    scenery->effects = fx.get();
    SceneView views[2];
    views[0].rect = {0.0f, 0.0f, 640.0f, 240.0f};
    views[1].rect = {0.0f, 240.0f, 640.0f, 240.0f};
    ASSERT_TRUE(scene_draw_frame(*scenery, rec.renderer, views, 2, nullptr, "", 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(fx->view_extent[0], 320.0f);
    // This tells the views apart: the lower one has its centre at 240 + 120 = 360, the upper one
    // at 120.
    EXPECT_FLOAT_EQ(fx->view_extent[1], 360.0f);
    EXPECT_FLOAT_EQ(fx->view_extent[2], 320.0f);
    EXPECT_FLOAT_EQ(fx->view_extent[3], 120.0f);
}

} // namespace
