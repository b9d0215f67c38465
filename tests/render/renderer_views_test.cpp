/*
 * Tests how a Renderer keeps its views and turns them into rectangles and drawing parameters.
 * renderer_set_views stores the rectangles, given as x, y, width and height in a 640 x 480 base
 * frame, in renderer.sprites. renderer_view_count reports them only while both a core and sprites
 * exist, and renderer_view_rect falls back to the safe area for a view that is not set.
 * renderer_view_params works from the target size, the settings and the stored views, and needs no
 * core.
 */
#include <gtest/gtest.h>

#include <memory>

#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/renderer_views.h"
#include "render/sprite_batcher.h"

namespace {

void views_expect_rect(const float* rect, float x, float y, float w, float h, const char* what)
{
    // Exact comparison is fine here, since the expected values are whole numbers that a float
    // holds exactly.
    EXPECT_EQ(rect[0], x) << what;
    EXPECT_EQ(rect[1], y) << what;
    EXPECT_EQ(rect[2], w) << what;
    EXPECT_EQ(rect[3], h) << what;
}

// The views a renderer counts are those of a started one; the core stands in for the start.
TEST(RendererViews, AnUnstartedRendererCountsNoViews)
{
    Renderer renderer;
    const float views[2][4] = {{0, 0, 320, 480}, {320, 0, 320, 480}};
    renderer_set_views(renderer, views, views, 2);
    EXPECT_EQ(renderer_view_count(renderer), 0) << "no core";
    // Setting views creates the batcher when there is none and stores the count even without a
    // core; only the reported count is held back.
    EXPECT_EQ(renderer.sprites->view_count, 2);
    renderer.core = std::make_unique<RendererCore>();
    EXPECT_EQ(renderer_view_count(renderer), 2);
    renderer.sprites.reset();
    EXPECT_EQ(renderer_view_count(renderer), 0) << "no batcher";
}

TEST(RendererViews, RectanglesOfViewsThatAreNotSetAreTheSafeArea)
{
    Renderer renderer;
    renderer.core = std::make_unique<RendererCore>(); // views are counted only once started
    EXPECT_EQ(renderer_view_count(renderer), 0);
    views_expect_rect(renderer_view_rect(renderer, 0), 32, 16, 576, 448, "before any views");
    float views[6][4] = {};
    float widen[6][4] = {};
    for (int v = 0; v < 6; ++v) {
        views[v][0] = float(10 * v);
        views[v][2] = 100.0f;
        views[v][3] = 50.0f;
        widen[v][2] = float(200 + v);
    }
    // Six views are offered but four are kept, so view 4 below counts as not set although it was
    // passed in.
    renderer_set_views(renderer, views, widen, 6);
    EXPECT_EQ(renderer_view_count(renderer), 4);
    views_expect_rect(renderer_view_rect(renderer, 3), 30, 0, 100, 50, "view 3");
    views_expect_rect(renderer_view_rect(renderer, 4), 32, 16, 576, 448, "view 4");
    views_expect_rect(renderer_view_rect(renderer, -1), 32, 16, 576, 448, "view -1");
    EXPECT_EQ(renderer.sprites->widen_rects[3][2], 203.0f);
    // A count of zero or less removes the views. Two are set first in each pass so that there is
    // something to remove, and the stored rectangles must be zeroed along with the count.
    for (const int gone : {0, -3}) {
        renderer_set_views(renderer, views, widen, 2);
        renderer_set_views(renderer, views, widen, gone);
        EXPECT_EQ(renderer_view_count(renderer), 0) << gone;
        views_expect_rect(renderer_view_rect(renderer, 0), 32, 16, 576, 448, "views gone");
        EXPECT_EQ(renderer.sprites->view_rects[0][2], 0.0f);
    }
}

TEST(RendererViews, ParametersOfTheWholeScreenAndOfViews)
{
    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::uint8_t fit_43;
        int view;
        ViewParams expected;
    };
    // The scale is the smaller of width / 640 and height / 480: for 1280 x 720 that is 1.5, and
    // the picture is 960 wide, leaving 160 on each side. In base units that is 160 / 1.5 = 106.67
    // of widening, which fit_43 turns off. Sizes below 1 count as 1, so 0 x -5 gives a scale of 1
    // / 640.
    const Case cases[] = {
        {1280, 720, 0, -1, {1.5f, 160.0f, 0.0f, 106.666664f, 0.0f, 53.333332f}},
        {1280, 720, 1, -1, {1.5f, 160.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {640, 480, 0, -1, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {1280, 1024, 0, -1, {2.0f, 0.0f, 32.0f, 0.0f, 0.0f, 0.0f}},
        {0, -5, 0, -1, {1.0f / 640.0f, 0.0f, 0.5f - 480.0f / 1280.0f, 0.0f, 0.0f, 0.0f}},
        // View 1 framed on the right half: its 320-unit widening rectangle centred at 480.
        // widen = (1280 x 320 / 640 - 320 x 1.5) x 0.5 / 1.5 = 53.33; the centre moves
        // (1280 x 480 / 640 - (480 x 1.5 + 160)) / 1.5 = 53.33 to the right.
        {1280, 720, 0, 1, {1.5f, 160.0f, 0.0f, 53.333332f, 53.333332f, 26.666666f}},
        {1280, 720, 0, 2, {1.5f, 160.0f, 0.0f, 106.666664f, 0.0f, 53.333332f}}, // not set: whole screen
    };
    for (const Case& c : cases) {
        Renderer renderer;
        renderer.target_width = c.width;
        renderer.target_height = c.height;
        renderer.settings.fit_43 = c.fit_43;
        // A percentage: the HUD moves out by half of the widening, so 106.67 gives 53.33.
        renderer.settings.hud_width = 50;
        const float views[2][4] = {{0, 0, 320, 480}, {320, 0, 320, 480}};
        renderer_set_views(renderer, views, views, 2);
        const ViewParams got = renderer_view_params(renderer, c.view);
        const char* what = c.fit_43 != 0 ? "fit_43" : "wide";
        EXPECT_FLOAT_EQ(got.scale, c.expected.scale) << c.width << "x" << c.height << " " << what;
        EXPECT_FLOAT_EQ(got.offset_x, c.expected.offset_x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(got.offset_y, c.expected.offset_y) << c.width << "x" << c.height;
        EXPECT_NEAR(got.widen, c.expected.widen, 1e-3f) << c.width << "x" << c.height << " view " << c.view;
        EXPECT_NEAR(got.centre_shift, c.expected.centre_shift, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(got.hud_shift, c.expected.hud_shift, 1e-3f) << c.width << "x" << c.height;
    }
}

TEST(RendererViews, HudShiftTakesTheClampedHudWidth)
{
    Renderer renderer;
    renderer.target_width = 1280;
    renderer.target_height = 720;
    const struct {
        std::int32_t hud_width;
        float shift;
    } cases[] = {{0, 0.0f}, {50, 53.333332f}, {100, 106.666664f}, {250, 106.666664f}, {-20, 0.0f}};
    // The width is limited to 0 to 100 before it is applied, so 250 gives the same shift as 100,
    // and -20 the same as 0.
    for (const auto& c : cases) {
        renderer.settings.hud_width = c.hud_width;
        EXPECT_NEAR(renderer_view_params(renderer, -1).hud_shift, c.shift, 1e-3f) << c.hud_width;
    }
    // The parameters can be asked for before any views are set, and asking must not change the
    // Renderer.
    EXPECT_FALSE(renderer.sprites) << "asking makes no batcher";
}

} // namespace
