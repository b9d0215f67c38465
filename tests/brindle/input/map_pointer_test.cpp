// The pointer over a window whose render target is fitted or stretched into it. The
// expected pixels are worked out by hand from the fitted area (a 640x480 target in a
// 1280x720 window is 960 wide from x 160).

#include <gtest/gtest.h>

#include "brindle/core/brindle_context.h"
#include "brindle/input/map_pointer.h"
#include "brindle/input/pointer_queries.h"

namespace {

// Shared starting point for these tests: each takes a fresh copy and overrides just the fields it
// is about. The scale mode, safe area, zoom and pan are left at their defaults, which give the
// fitted area.
PointerGeometry fitted_640x480()
{
    PointerGeometry geometry;
    geometry.window_width = 1280;
    geometry.window_height = 720;
    geometry.render_width = 640;
    geometry.render_height = 480;
    return geometry;
}

struct MapPointerCase {
    std::int32_t x;
    std::int32_t y;
    bool over;
    float pixel_x;
    float pixel_y;
};

TEST(MapPointer, FittedTargetSpansTheMiddleOfTheWindow)
{
    // A pixel is the fraction across the fitted area times the render size minus one: x 640 gives
    // (640 - 160) / 960 * 639 = 319.5. Both edges are inclusive, so 1120 (160 + 960) still maps to
    // 639 while 1121 is off. Off the target both pixels read 0, so only the flag tells that apart
    // from the top left pixel.
    const MapPointerCase cases[] = {
        {160, 0, true, 0.0f, 0.0f},        {1120, 360, true, 639.0f, 239.5f},
        {640, 360, true, 319.5f, 239.5f},  {100, 360, false, 0.0f, 0.0f},
        {1121, 360, false, 0.0f, 0.0f},    {159, 360, false, 0.0f, 0.0f},
        {1120, 720, true, 639.0f, 479.0f}, {1120, 721, false, 0.0f, 0.0f},
    };
    for (const MapPointerCase& c : cases) {
        InputSnapshot snapshot;
        snapshot.mouse_x = c.x;
        snapshot.mouse_y = c.y;
        map_pointer(snapshot, fitted_640x480());
        EXPECT_EQ(snapshot.pointer_over_render_target, c.over) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(snapshot.pointer_render_pixel_x, c.pixel_x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(snapshot.pointer_render_pixel_y, c.pixel_y) << c.x << "," << c.y;
    }
}

TEST(MapPointer, WindowAndRenderPositions)
{
    InputSnapshot snapshot;
    snapshot.mouse_x = 0;
    snapshot.mouse_y = 719;
    map_pointer(snapshot, fitted_640x480());
    // Window positions run from -1 to 1 over the size minus one, with y growing downwards: 719 /
    // 719 * 2 - 1 = 1. They are filled in although the pointer is beside the target, where the
    // normalized render position falls back to (0, 0).
    EXPECT_EQ(pointer_window_position(snapshot), std::make_pair(-1.0f, 1.0f));
    EXPECT_FALSE(snapshot.pointer_over_render_target);
    EXPECT_EQ(pointer_render_normalized(snapshot), std::make_pair(0.0f, 0.0f));

    snapshot.mouse_x = 1120;
    snapshot.mouse_y = 0;
    map_pointer(snapshot, fitted_640x480());
    EXPECT_FLOAT_EQ(snapshot.pointer_window_x, 1120.0f / 1279.0f * 2.0f - 1.0f);
    EXPECT_EQ(pointer_render_normalized(snapshot), std::make_pair(1.0f, -1.0f));
}

TEST(MapPointer, OnePixelWindowCountsAsTwo)
{
    PointerGeometry geometry = fitted_640x480();
    // Dividing by the width minus one would divide by zero here. Taken as two pixels wide, x 1
    // gives 1 / 1 * 2 - 1 = 1.
    geometry.window_width = 1;
    InputSnapshot snapshot;
    snapshot.mouse_x = 1;
    map_pointer(snapshot, geometry);
    EXPECT_EQ(snapshot.pointer_window_x, 1.0f);
}

TEST(MapPointer, StretchSafeAreaZoomAndPan)
{
    PointerGeometry geometry = fitted_640x480();
    geometry.scale_mode = kRenderScaleStretch;
    InputSnapshot snapshot;
    snapshot.mouse_x = 640;
    snapshot.mouse_y = 180;
    map_pointer(snapshot, geometry);
    EXPECT_TRUE(snapshot.pointer_over_render_target);
    // Stretched, the target covers the whole window, so 640 of 1280 is half way across and 180 of
    // 720 a quarter down.
    EXPECT_FLOAT_EQ(snapshot.pointer_render_pixel_x, 0.5f * 639.0f);
    EXPECT_FLOAT_EQ(snapshot.pointer_render_pixel_y, 0.25f * 479.0f);

    // 10% of 1280 off the left of the 960-wide area: 832 wide from x 288; zoom 0.5 halves
    // it about its middle (704): 416 wide from 496; a pan of 10 moves it to 506.
    geometry = fitted_640x480();
    geometry.safe_left = 0.1f;
    geometry.preview_zoom = 0.5f;
    geometry.pan_x = 10.0f;
    snapshot.mouse_x = 506;
    snapshot.mouse_y = 360;
    map_pointer(snapshot, geometry);
    EXPECT_TRUE(snapshot.pointer_over_render_target);
    EXPECT_FLOAT_EQ(snapshot.pointer_render_pixel_x, 0.0f);
    // One pixel left of the moved area is off it, while 922 (506 + 416) is its inclusive right
    // edge.
    snapshot.mouse_x = 505;
    map_pointer(snapshot, geometry);
    EXPECT_FALSE(snapshot.pointer_over_render_target);
    snapshot.mouse_x = 922;
    map_pointer(snapshot, geometry);
    EXPECT_FLOAT_EQ(snapshot.pointer_render_pixel_x, 639.0f);
}

TEST(MapPointer, TinyRenderTargetMapsOnlyTheWindow)
{
    PointerGeometry geometry = fitted_640x480();
    geometry.render_width = 1;
    InputSnapshot snapshot;
    snapshot.mouse_x = 640;
    map_pointer(snapshot, geometry);
    EXPECT_FALSE(snapshot.pointer_over_render_target);
    // The window position is still written. It is not exactly 0 at x 640, because the middle of a
    // 1280 window is 639.5.
    EXPECT_NE(snapshot.pointer_window_x, 0.0f);
}

TEST(MapPointer, RenderPositionIsClampedIntoTheAskedSize)
{
    BrindleContext context;
    std::int32_t x = -7;
    std::int32_t y = -7;
    // Nothing has been mapped yet, so the call fails and must leave the caller's values alone.
    EXPECT_FALSE(pointer_render_position(context, x, y, 640, 480));
    EXPECT_EQ(x, -7);
    context.input_devices.snapshot.mouse_x = 1120;
    context.input_devices.snapshot.mouse_y = 360;
    map_pointer(context.input_devices.snapshot, fitted_640x480());
    EXPECT_FALSE(pointer_render_position(context, x, y, 1, 480));
    // The stored pixel (639, 239.5) is cut to whole numbers and clamped to the asked size minus
    // one, not rescaled: 639 becomes 319 for a width of 320, while 239 already fits a height of
    // 240.
    ASSERT_TRUE(pointer_render_position(context, x, y, 320, 240));
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 239);
    ASSERT_TRUE(pointer_render_position(context, x, y, 640, 480));
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 239);
}

} // namespace
