/*
 * Runs the flat video functions once without a window and once with an SDL window, comparing the
 * returned info with the VideoState in the context. The info is a snapshot returned by value, so
 * the window test fetches it again after resizing.
 */
#include <gtest/gtest.h>

#include "brindle/api/brindle.h"
#include "brindle/brindle_video.h"
#include "brindle/core/brindle_context.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"

namespace {

using FlatVideo = brindle_test::VideoWindowTest;

TEST(FlatVideoWithoutWindow, AllZero)
{
    BrindleHandle handle;
    brindle_create(&handle);
    const BrindleVideoInfo info = brindle_video_info(&handle);
    EXPECT_EQ(info.valid, 0);
    EXPECT_EQ(info.window, nullptr);
    EXPECT_EQ(info.render_width, 0);
    EXPECT_FALSE(brindle_composite_frame(&handle));
    // Has no result to check; the test only needs it to return when there is nothing to present.
    brindle_present(&handle);
    EXPECT_EQ(brindle_fps(&handle), 0);
    EXPECT_FALSE(brindle_attach_window(&handle, nullptr, nullptr, 640, 360));
}

// The snapshot follows the window as SDL reports it, and the target follows along
// while matching is on.
TEST_F(FlatVideo, InfoFollowsTheWindow)
{
    BrindleHandle handle;
    brindle_create(&handle);
    // This handle has its own context, so the fixture's config must be copied in before the window
    // is created.
    brindle_context(&handle).config = context.config;
    ASSERT_TRUE(brindle_create_window(&handle));
    BrindleVideoInfo info = brindle_video_info(&handle);
    const VideoState* video = brindle_context(&handle).video();
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(info.valid, 1);
    EXPECT_EQ(info.window, video->window);
    EXPECT_EQ(info.renderer, video->renderer);
    EXPECT_EQ(info.target, video->target);
    EXPECT_EQ(info.window_width, 1280);
    EXPECT_EQ(info.render_height, 720);

    SDL_SetWindowSize(video->window, 640, 360);
    // Resizing can be asynchronous in SDL. Waiting here keeps the next snapshot from reading the
    // old 1280-wide window.
    SDL_SyncWindow(video->window);
    info = brindle_video_info(&handle);
    EXPECT_EQ(info.window_width, 640);
    EXPECT_EQ(info.window_height, 360);
    EXPECT_EQ(info.render_width, 640);
    EXPECT_EQ(info.render_height, 360);
    // Compared with the target held now, not with the one from the first snapshot, since the
    // render size has changed in between.
    EXPECT_EQ(info.target, brindle_context(&handle).video()->target);
    EXPECT_EQ(brindle_context(&handle).settings.top_level.get_string("brindle.video.render_resolution", ""),
              "640x360");
    EXPECT_TRUE(brindle_composite_frame(&handle));
    brindle_present(&handle);
    // A value other than 0 shows that presenting has begun the frame count's time window.
    EXPECT_NE(brindle_context(&handle).fps_window_start, 0u);

    // Shutting the framework down takes its video with it.
    brindle_shutdown(&handle);
    EXPECT_EQ(brindle_context(&handle).video(), nullptr);
}

} // namespace
