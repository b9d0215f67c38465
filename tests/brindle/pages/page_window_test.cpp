/*
 * Runs the main menu in a window the framework made itself, from button input to the pixels in its
 * render target and to a handler of the host. The fixture starts the framework, creates the window
 * and adds a layout with three rows; frame() then does one full round of input, update, drawing,
 * reading and frame end. The test moves the focus down, looks for the focus frame above the rows,
 * and counts how often the quit handler runs.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_hints.h>

#include <vector>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/layouts/framework_layouts.h"
#include "brindle/pages/support/page_host.h"
#include "brindle/video/frame_end.h"
#include "brindle/video/video_lifecycle.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"
#include "brindle/video/window_pixels.h"

namespace {

using brindle_test::Rgb;
using brindle_test::WindowPixels;

// Kept outside the fixture because the handler is a plain function; the test sets it back to 0
// before use.
int window_quits = 0;
void window_count_quit(void*, std::int32_t)
{
    ++window_quits;
}

// The framework's own window on the test display with the software renderer, the main
// menu drawn through the flat interface.
class PageWindow : public brindle_test::VideoWindowTest {
protected:
    void SetUp() override
    {
        VideoWindowTest::SetUp();
        // A skip in the base set-up ends that function alone, so this one has to stop by itself.
        if (IsSkipped())
            return;
        // Set before the window is created, as SDL reads this hint when it makes a renderer.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        brindle_create(&handle_);
        ASSERT_TRUE(brindle_start(&handle_, context.config));
        ASSERT_TRUE(create_own_window(ctx()));
        UiLayout layout = make_ui_layout(4, "window", 1280, 720);
        layout_put_object(layout, 420, "play", 0.25f, 0.25f, 0.5f, 0.1f);
        layout_put_object(layout, 421, "settings", 0.25f, 0.4f, 0.5f, 0.1f);
        layout_put_object(layout, 422, "quit", 0.25f, 0.55f, 0.5f, 0.1f);
        ctx().ui_layouts.push_back(layout);
    }
    void TearDown() override
    {
        // The context is null when the set-up was skipped before creating it. The video goes
        // first, since ctx() needs a live handle.
        if (handle_.context != nullptr) {
            destroy_video(ctx());
            brindle_shutdown(&handle_);
        }
        // Hints hold for the whole process, so a later test would otherwise get the software
        // renderer too.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        VideoWindowTest::TearDown();
    }
    BrindleContext& ctx() { return brindle_context(&handle_); }

    // One frame at the render target's size: update, draw into the target, read it,
    // then the framework's frame end.
    WindowPixels frame(const PageInputs& inputs)
    {
        VideoState& video = *ctx().video();
        brindle_set_page_cursor(&handle_, &inputs);
        brindle_update_pages(&handle_, 1.0f / 60.0f, video.target_width, video.target_height);
        SDL_SetRenderTarget(video.renderer, video.target);
        SDL_SetRenderDrawColor(video.renderer, 0, 0, 0, 255);
        SDL_RenderClear(video.renderer);
        brindle_draw_pages(&handle_, video.renderer, video.target_width, video.target_height);
        // Read while the target is still set and before the frame end, which takes over the
        // renderer.
        WindowPixels picture = brindle_test::read_window_pixels(video.renderer);
        finish_framework_frame(ctx());
        return picture;
    }

    BrindleHandle handle_;
};

// Whether the outer focus frame (2 pixels outside) runs along the row's top edge.
bool window_framed(const WindowPixels& p, int x, int top)
{
    return p.at(x, top - 2) == Rgb{120, 170, 255};
}

TEST_F(PageWindow, DownMovesTheFocusFrameAndQuitReachesTheHost)
{
    window_quits = 0;
    ASSERT_TRUE(brindle_open_main_menu(&handle_));
    WindowPixels p = frame({});
    ASSERT_EQ(p.width, ctx().video()->target_width);
    const int x = p.width / 2;
    // The same fractions as in the layout: at a height of 720 the rows start at 180 and 288.
    const int play = static_cast<int>(0.25f * static_cast<float>(p.height));
    const int settings = static_cast<int>(0.4f * static_cast<float>(p.height));
    EXPECT_TRUE(window_framed(p, x, play));
    EXPECT_FALSE(window_framed(p, x, settings));

    p = frame(brindle_test::page_inputs({"down"}));
    EXPECT_FALSE(window_framed(p, x, play));
    EXPECT_TRUE(window_framed(p, x, settings));

    const std::uint32_t quit = brindle_add_handler(&handle_, window_count_quit, nullptr);
    brindle_set_main_menu_handlers(&handle_, {0, quit});
    // The empty frames let the button up, so that the next "down" is a new press and moves on from
    // settings to quit.
    frame({});
    frame(brindle_test::page_inputs({"down"}));
    frame({});
    // Confirm is down for two frames in a row and the count must still be 1: a held button
    // activates once.
    frame(brindle_test::page_inputs({"confirm"}));
    frame(brindle_test::page_inputs({"confirm"}));
    EXPECT_EQ(window_quits, 1);
}

} // namespace
