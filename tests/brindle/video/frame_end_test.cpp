/*
 * Tests what happens at the end of a frame: the target is composited into the window, toasts, the
 * frame-rate readout and the layout overlay are drawn, and the frame is presented. Each test gets
 * a context from the window fixture and opens the window itself with create_own_window, so the
 * state before a window exists can be tested too. Results are read from the context's counters and
 * rectangles or from the window's pixels. Tests that need text skip when there is no font.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_timer.h>

#include <cmath>
#include <string>

#include "brindle/video/frame_end.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"
#include "brindle/video/window_pixels.h"

namespace {

using FrameEnd = brindle_test::VideoWindowTest;

TEST_F(FrameEnd, FrameRateOverHalfSecondWindows)
{
    ASSERT_TRUE(create_own_window(context));
    // The first present only starts the window and is not counted; the second is the first to
    // count.
    present_frame(context);
    EXPECT_NE(context.fps_window_start, 0u);
    EXPECT_EQ(context.fps_frames, 0);
    present_frame(context);
    EXPECT_EQ(context.fps_frames, 1);
    EXPECT_EQ(context.fps, 0);
    // Two frames in a window begun a second ago.
    context.fps_window_start = SDL_GetTicksNS() - 1000000000ull;
    // This is the second counted frame, and about one second has passed, so the rate is 2 / 1 = 2.
    // The count then starts again from 0.
    present_frame(context);
    EXPECT_EQ(context.fps, 2);
    EXPECT_EQ(context.fps_frames, 0);
}

TEST_F(FrameEnd, CompositeNeedsATarget)
{
    EXPECT_FALSE(composite_render_target(context));
    // Without a window, presenting must not start the frame-rate count either.
    present_frame(context);
    EXPECT_EQ(context.fps_window_start, 0u);
    ASSERT_TRUE(create_own_window(context));
    SDL_DestroyTexture(context.video()->target);
    // The pointer is cleared along with the texture, which leaves a window and renderer but no
    // target, the second way compositing can fail.
    context.video()->target = nullptr;
    EXPECT_FALSE(composite_render_target(context));
}

// Seven toasts of eight are drawn, each box filled half see-through, and the draw
// blend mode is put back.
TEST_F(FrameEnd, AtMostSevenToasts)
{
    ASSERT_TRUE(create_own_window(context));
    if (!has_font)
        GTEST_SKIP() << "no system font to draw with";
    SDL_Renderer* renderer = context.video()->renderer;
    for (int i = 0; i < 8; ++i)
        context.notifications.push_back({"note " + std::to_string(i), 0.0f, 1.8f, i % 5, false});
    SDL_SetRenderTarget(renderer, nullptr);
    // Set to a mode that filling see-through boxes cannot use, so that the check below shows it
    // was put back.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    draw_notifications(context, renderer, 1280);
    // Starts as a different mode, so a failed query cannot pass for a restored one.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
    const brindle_test::WindowPixels pixels = brindle_test::read_window_pixels(renderer);
    ASSERT_GE(pixels.height, 340);
    // Inside each box, left of its text: 205/255 of (16, 18, 26) over black.
    for (int row = 0; row < 7; ++row) {
        // The boxes start at x 530 and y 18, one every 40 pixels, and the sample is 4 pixels in
        // from the corner. Over black, 16 * 205 / 255 is about 13, and 18 and 26 come to about 14
        // and 21.
        const brindle_test::Rgb inside = pixels.at(530 + 4, 18 + 40 * row + 4);
        EXPECT_NEAR(inside.r, 13, 2) << row;
        EXPECT_NEAR(inside.g, 14, 2) << row;
        EXPECT_NEAR(inside.b, 21, 2) << row;
    }
    // The eighth toast would have its box here, at y 302; the pixel is still the black it was
    // cleared to.
    EXPECT_EQ(pixels.at(534, 18 + 40 * 7 + 4), (brindle_test::Rgb{0, 0, 0}));
}

TEST_F(FrameEnd, FpsReadoutOnlyWhenAllowedAndAsked)
{
    ASSERT_TRUE(create_own_window(context));
    if (!has_font)
        GTEST_SKIP() << "no system font to draw with";
    VideoState& video = *context.video();
    context.fps = 42;
    // Clears the target to black, composites it and counts the bright pixels in the corner where
    // the readout goes. With a black target, whatever is lit there was drawn over the composite.
    const auto readout_pixels = [&]() {
        SDL_SetRenderTarget(video.renderer, video.target);
        SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
        SDL_RenderClear(video.renderer);
        EXPECT_TRUE(composite_render_target(context));
        const brindle_test::WindowPixels pixels = brindle_test::read_window_pixels(video.renderer);
        int lit = 0;
        for (int y = 14; y < 40; ++y)
            for (int x = 16; x < 90; ++x)
                lit += pixels.at(x, y).g > 128 ? 1 : 0;
        return lit;
    };
    EXPECT_EQ(readout_pixels(), 0);
    // Any count above 20 will do, as the exact shapes depend on the font. The setting asks for the
    // readout; the config flag below turns it off even though the setting still asks.
    context.settings.top_level.set_float("brindle.video.show_fps", 0.5f);
    EXPECT_GT(readout_pixels(), 20);
    context.config.fps_overlay = false;
    EXPECT_EQ(readout_pixels(), 0);
}

TEST_F(FrameEnd, FinishCompositesAndPresents)
{
    ASSERT_TRUE(create_own_window(context));
    // Emptied first, so that a width equal to the window's can only come from the composite made
    // by this frame.
    context.video()->composite_rect = {};
    finish_framework_frame(context);
    EXPECT_NE(context.fps_window_start, 0u);
    EXPECT_FLOAT_EQ(context.video()->composite_rect.w, static_cast<float>(context.video()->window_width));
}

} // namespace

namespace {

// With the layout editor on, the overlay follows the composite: the view it keeps is
// the target's rectangle in the window.
TEST_F(FrameEnd, FinishDrawsTheLayoutOverlayOverTheComposite)
{
    ASSERT_TRUE(create_own_window(context));
    context.ui_layouts = {UiLayout{10000001, "menu", 1280, 720, UiFormFactor::Desktop, {}}};
    finish_framework_frame(context);
    // With the editor off, the frame leaves the view at its default; only the second frame fills
    // it.
    EXPECT_EQ(context.layout_editor.view_rect, UiLayoutRect{});
    context.layout_editor.editor_enabled = true;
    finish_framework_frame(context);
    const SDL_FRect& rect = context.video()->composite_rect;
    const UiLayoutRect& view = context.layout_editor.view_rect;
    EXPECT_EQ(view.x, rect.x);
    EXPECT_EQ(view.y, rect.y);
    // The view's size is rounded to whole pixels, while its corner has to match exactly.
    EXPECT_EQ(view.w, std::round(rect.w));
    EXPECT_EQ(view.h, std::round(rect.h));
    // Two empty rectangles would pass the comparisons above, so the width must be positive as
    // well.
    EXPECT_GT(view.w, 0.0f);
}

} // namespace
