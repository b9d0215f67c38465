/*
 * Checks the arithmetic that places a 640 x 480 picture on render targets of other sizes, mostly
 * through tables of inputs and expected pixels. The scissor, viewport, offset and depth-probe
 * tests share one scale, the smaller of width / 640 and height / 480, so 1280 x 720 gives 1.5. The
 * remaining tests cover which view a draw record belongs to, the aspect value used for UI and the
 * alignment of the frame arena. Each test builds its own inputs, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/depth_probe.h"
#include "render/frame_params.h"
#include "render/renderer.h"
#include "render/renderer_ui_scale.h"
#include "render/scene_draw_list.h"
#include "render/scene_viewports.h"

namespace {

// The offset ox, oy is in units of the 640 x 480 picture, while the expected x, y, sw and sh are
// target pixels.
struct ViewportsScissorCase {
    const char* name;
    bool fit;
    std::int32_t w, h;
    float ox, oy;
    std::int32_t x, y;
    std::uint32_t sw, sh;
};

TEST(SceneViewports, SafeAreaScissorTable)
{
    // The safe area is 576 x 448 units at (32, 16). At scale 2 an offset of 320 moves the left
    // edge to 64 + 640 = 704, and the right edge 1856 is cut at 1280, which leaves 576. With 32
    // spare pixels a side, 16 units, the area widens to 1280 and takes the full height, unless the
    // picture is fitted.
    const ViewportsScissorCase cases[] = {
        {"1280x960: the safe area doubled", false, 1280, 960, 0, 0, 64, 32, 1152, 896},
        {"1920x960: m = 160 covers everything", false, 1920, 960, 0, 0, 0, 0, 1920, 960},
        {"1920x960 fitted: the safe area centred", true, 1920, 960, 0, 0, 384, 32, 1152, 896},
        {"m = 16 grows into the border", false, 1344, 960, 0, 0, 32, 0, 1280, 960},
        {"m = 32 reaches the sides", false, 1408, 960, 0, 0, 0, 0, 1408, 960},
        {"offset left and up, cut at 0", false, 1280, 960, -32, -16, 0, 0, 1152, 896},
        {"offset right, cut at the width", false, 1280, 960, 320, 0, 704, 32, 576, 896},
        {"640x480 as it is", false, 640, 480, 0, 0, 32, 16, 576, 448},
    };
    for (const ViewportsScissorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float offset[2] = {c.ox, c.oy};
        const VkRect2D r = safe_area_scissor(c.fit, c.w, c.h, offset);
        EXPECT_EQ(r.offset.x, c.x);
        EXPECT_EQ(r.offset.y, c.y);
        EXPECT_EQ(r.extent.width, c.sw);
        EXPECT_EQ(r.extent.height, c.sh);
    }
}

TEST(SceneViewports, SceneViewportFlipsAndFits)
{
    const float full[4] = {0, 0, 640, 480};
    const float right_half[4] = {320, 0, 320, 480};
    const float none[2] = {0, 0};
    const float shifted[2] = {10, -4};
    struct Case {
        bool fit;
        const float* rect;
        const float* offset;
        float x, y, w, h;
    };
    // The negative height flips y, so y is the bottom edge. The rectangle stretches with the
    // target when not fitted (320 becomes 640), but the offset uses the uniform scale 1.5 either
    // way: 10 adds 15 and -4 takes off 6, giving 655 and 714.
    const Case cases[] = {
        {false, full, none, 0, 720, 1280, -720},           {true, full, none, 160, 720, 960, -720},
        {true, full, shifted, 175, 714, 960, -720},        {false, right_half, none, 640, 720, 640, -720},
        {false, right_half, shifted, 655, 714, 640, -720},
    };
    for (const Case& c : cases) {
        const VkViewport v = scene_viewport(c.fit, 1280, 720, c.rect, c.offset);
        EXPECT_FLOAT_EQ(v.x, c.x);
        EXPECT_FLOAT_EQ(v.y, c.y);
        EXPECT_FLOAT_EQ(v.width, c.w);
        EXPECT_FLOAT_EQ(v.height, c.h);
        EXPECT_EQ(v.minDepth, 0.0f);
        EXPECT_EQ(v.maxDepth, 1.0f);
    }
}

TEST(SceneViewports, ViewportScissorRoundsOutwards)
{
    const VkRect2D whole = viewport_scissor(VkViewport{160, 720, 960, -720, 0, 1});
    EXPECT_EQ(whole.offset.x, 160);
    EXPECT_EQ(whole.offset.y, 0);
    EXPECT_EQ(whole.extent.width, 960u);
    EXPECT_EQ(whole.extent.height, 720u);
    // The origin is rounded down and the size is rounded up on its own: the top is 100.25 - 50.5 =
    // 49.75, so 49, and the height 50.5 becomes 51.
    const VkRect2D part = viewport_scissor(VkViewport{10.5f, 100.25f, 20.25f, -50.5f, 0, 1});
    EXPECT_EQ(part.offset.x, 10);
    EXPECT_EQ(part.offset.y, 49);
    EXPECT_EQ(part.extent.width, 21u);
    EXPECT_EQ(part.extent.height, 51u);
    // Vulkan does not allow a negative scissor offset, so x = -8 and the top 10 - 20 = -10 both
    // become 0.
    const VkRect2D left = viewport_scissor(VkViewport{-8, 10, 20, -20, 0, 1});
    EXPECT_EQ(left.offset.x, 0);
    EXPECT_EQ(left.offset.y, 0);
}

TEST(SceneViewports, BaseOffsetScaleIgnoresTheFit)
{
    const float offset[2] = {10, 5};
    // The smaller ratio wins: 1920 / 640 is 3 but 960 / 480 is 2, so (10, 5) becomes (20, 10).
    EXPECT_EQ(base_offset_scale(1920, 960, offset), (std::array<float, 2>{20, 10}));
    EXPECT_EQ(base_offset_scale(1280, 720, offset), (std::array<float, 2>{15, 7.5f}));
}

TEST(SceneViewports, RecordViewTable)
{
    FrameParams p;
    p.views[0].first = 0;
    p.views[0].count = 10;
    p.views[1].first = 10;
    p.views[1].count = 10;
    p.views[2].first = 20;
    p.views[2].count = 10;
    p.views[3].first = 30;
    p.views[3].count = 10;
    struct Case {
        std::int32_t views;
        std::uint32_t record;
        int view;
    };
    // View i owns the records from 10 * i up to 10 * i + 9. A record outside the counted views
    // falls back to view 0, as 25 does with two views, and a count of 9 still finds view 3 for
    // record 35.
    const Case cases[] = {
        {1, 15, 0}, {2, 5, 0},  {2, 15, 1}, {2, 25, 0}, {3, 25, 2},
        {3, 35, 0}, {4, 35, 3}, {4, 45, 0}, {9, 35, 3},
    };
    for (const Case& c : cases) {
        p.view_count = c.views;
        EXPECT_EQ(scene_record_view(p, c.record), c.view) << c.views << " views, record " << c.record;
    }
}

TEST(SceneViewports, UiScaleOfTheWholeScreen)
{
    Renderer renderer;
    EXPECT_EQ(renderer_ui_scale(renderer, 0, 0, 640, 480), 1.0f); // no target yet
    renderer.target_width = 1280;
    renderer.target_height = 720;
    renderer.settings.fit_43 = 1;
    // The value matches the picture's pixel width over its height: 960 / 720 when fitted, 1280 /
    // 720 when stretched. A rectangle of height 0 gives 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(renderer_ui_scale(renderer, 0, 0, 640, 480), 4.0f / 3.0f);
    renderer.settings.fit_43 = 0;
    EXPECT_FLOAT_EQ(renderer_ui_scale(renderer, 0, 0, 640, 480), 1280.0f / 720.0f);
    EXPECT_EQ(renderer_ui_scale(renderer, 0, 0, 640, 0), 1.0f);
}

TEST(SceneViewports, DepthProbePixelClampsToTheEdges)
{
    const float none[2] = {0, 0};
    const float shifted[2] = {-32, 16};
    EXPECT_EQ(depth_probe_pixel(1280, 960, 320, 240, none), (std::array<std::int32_t, 2>{640, 480}));
    EXPECT_EQ(depth_probe_pixel(1280, 960, 700, -5, none), (std::array<std::int32_t, 2>{1279, 0}));
    // The offset is scaled too, and the fraction is dropped at the end: 320.7 * 2 - 64 = 577.4
    // gives 577, and 240 * 2 + 32 gives 512.
    EXPECT_EQ(depth_probe_pixel(1280, 960, 320.7f, 240, shifted), (std::array<std::int32_t, 2>{577, 512}));
}

TEST(SceneDrawList, ArenaAppendsOnSixteenByteSteps)
{
    SceneDrawList list;
    const std::uint8_t twenty[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const std::uint8_t four[4] = {0xa1, 0xa2, 0xa3, 0xa4};
    EXPECT_EQ(frame_arena_append(list, twenty, 20), 0u);
    // The first block ends at 20, so the next starts at 32, the following multiple of 16. The gap
    // is zero-filled, and nothing is padded after the last block, hence a size of 36.
    EXPECT_EQ(frame_arena_append(list, four, 4), 32u);
    ASSERT_EQ(list.arena.size(), 36u);
    EXPECT_EQ(list.arena[19], 20);
    for (std::size_t i = 20; i < 32; ++i)
        EXPECT_EQ(list.arena[i], 0) << i;
    EXPECT_EQ(list.arena[32], 0xa1);
    EXPECT_EQ(list.arena[35], 0xa4);
    SceneDrawList empty;
    EXPECT_EQ(frame_arena_append(empty, nullptr, 0), 0u);
}

} // namespace
