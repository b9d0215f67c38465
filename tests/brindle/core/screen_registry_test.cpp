/*
 * Checks that screens are registered and found by name, and that finishing a frame calls the
 * current screen's draw callback. The frame tests draw red through a surface-backed renderer and
 * read the window's pixels back, which shows where the callback's drawing went: into the target,
 * which is then scaled into the window, or straight into the window when there is no target.
 */
#include "brindle/core/screen_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "brindle/core/brindle_context.h"
#include "brindle/video/frame_end.h"
#include "brindle/video/surface_video.h"
#include "brindle/video/video_state.h"
#include "brindle/video/video_window_fixture.h"
#include "brindle/video/window_pixels.h"

namespace {

void screen_one(BrindleContext&, std::uint64_t)
{
}
void screen_two(BrindleContext&, std::uint64_t)
{
}

TEST(ScreenRegistry, NamesKeepTheirPlace)
{
    BrindleContext context;
    register_screen(context, "menu", 1, 2, screen_one);
    register_screen(context, "pause", 3, 4, nullptr);
    // Registering a known name overwrites its entry in place, so "menu" stays at index 0 with the
    // values 5 and 6 and "pause" does not move.
    register_screen(context, "menu", 5, 6, screen_two);
    ASSERT_EQ(context.screens.size(), 2u);
    EXPECT_EQ(context.screen_index.size(), 2u);
    const ScreenEntry* menu = find_screen(context, "menu");
    ASSERT_EQ(menu, &context.screens[0]);
    EXPECT_EQ(menu->draw, &screen_two);
    EXPECT_EQ(menu->param1, 5u);
    EXPECT_EQ(menu->param2, 6u);
    const ScreenEntry* pause = find_screen(context, "pause");
    ASSERT_EQ(pause, &context.screens[1]);
    EXPECT_EQ(pause->draw, nullptr);
    // Names must match in full: neither a shorter name nor one with a trailing space is found.
    EXPECT_EQ(find_screen(context, "men"), nullptr);
    EXPECT_EQ(find_screen(context, "menu "), nullptr);
    // The starting name "none" is not a registered screen, so looking it up gives null.
    EXPECT_EQ(find_screen(context, context.current_screen), nullptr);
    EXPECT_EQ(context.current_screen, "none");
    EXPECT_EQ(context.screen_user_data, 0u);
}

using ScreenFrame = brindle_test::VideoWindowTest;

// 160x90 fits into 320x200 at a scale of 2, limited by the width. That gives 320x180 and leaves 20
// rows, 10 above and 10 below.
constexpr int kScreenTargetW = 160;
constexpr int kScreenTargetH = 90;
constexpr int kScreenWindowW = 320;
constexpr int kScreenWindowH = 200;

std::uint64_t screen_seen = 0;
int screen_calls = 0;

void fill_red(BrindleContext& context, std::uint64_t user_data)
{
    screen_seen = user_data;
    ++screen_calls;
    SDL_Renderer* renderer = context.video()->renderer;
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    // Clearing fills whatever the renderer is currently drawing to, so the red area shows which
    // surface that was.
    SDL_RenderClear(renderer);
}

// The red target lands doubled in the letterboxed middle: rows 10 to 189 of 200.
TEST_F(ScreenFrame, TheCurrentScreenDrawsIntoTheTarget)
{
    brindle_test::SurfaceVideo video(context, kScreenWindowW, kScreenWindowH, kScreenTargetW, kScreenTargetH);
    ASSERT_TRUE(video.ok());
    // The size is packed into one number, with the width in the low 32 bits and the height in the
    // high 32.
    ASSERT_EQ(context.render_size(),
              static_cast<std::uint64_t>(kScreenTargetW) | std::uint64_t{kScreenTargetH} << 32);
    register_screen(context, "menu", 0, 0, fill_red);
    register_screen(context, "blank", 0, 0, nullptr);
    screen_calls = 0;
    context.current_screen = "blank";
    // A screen registered without a callback is skipped, and the frame still finishes.
    finish_framework_frame(context);
    EXPECT_EQ(screen_calls, 0);
    context.current_screen = "menu";
    // Needs more than 32 bits, so a value cut short on its way to the callback would show.
    context.screen_user_data = 0x1234567890ull;
    finish_framework_frame(context);
    EXPECT_EQ(screen_calls, 1);
    EXPECT_EQ(screen_seen, 0x1234567890ull);

    const brindle_test::WindowPixels picture = brindle_test::read_window_pixels(context.video()->renderer);
    ASSERT_EQ(picture.width, kScreenWindowW);
    ASSERT_EQ(picture.height, kScreenWindowH);
    // Counts the wrong pixels and checks the sum once, instead of reporting up to 64000 separate
    // failures.
    int off = 0;
    for (int y = 0; y < kScreenWindowH; ++y)
        for (int x = 0; x < kScreenWindowW; ++x) {
            const bool inside = y >= 10 && y < 190;
            const brindle_test::Rgb want =
                inside ? brindle_test::Rgb{255, 0, 0} : brindle_test::Rgb{5, 5, 10};
            off += picture.at(x, y) == want ? 0 : 1;
        }
    EXPECT_EQ(off, 0);
}

// Without a target the callback draws straight into the window.
TEST_F(ScreenFrame, WithoutATargetTheScreenDrawsIntoTheWindow)
{
    brindle_test::SurfaceVideo video(context, kScreenWindowW, kScreenWindowH, kScreenTargetW, kScreenTargetH);
    ASSERT_TRUE(video.ok());
    SDL_DestroyTexture(context.video()->target);
    // Cleared by hand because destroying the texture leaves the pointer dangling, and a null
    // target is what selects drawing into the window.
    context.video()->target = nullptr;
    register_screen(context, "menu", 0, 0, fill_red);
    context.current_screen = "menu";
    screen_calls = 0;
    finish_framework_frame(context);
    EXPECT_EQ(screen_calls, 1);
    const brindle_test::WindowPixels picture = brindle_test::read_window_pixels(context.video()->renderer);
    ASSERT_EQ(picture.width, kScreenWindowW);
    // Both corners lie in the letterbox bars when a target is used, so red here shows that the
    // callback cleared the whole window.
    EXPECT_EQ(picture.at(0, 0), (brindle_test::Rgb{255, 0, 0}));
    EXPECT_EQ(picture.at(kScreenWindowW - 1, kScreenWindowH - 1), (brindle_test::Rgb{255, 0, 0}));
}

} // namespace
