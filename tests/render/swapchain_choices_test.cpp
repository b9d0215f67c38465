/*
 * Checks the pure decisions behind creating a Vulkan swapchain and its render targets: sizes,
 * present mode, image count, surface format and composite alpha. The functions take plain values
 * as a surface or device would report them, so no device or window is needed. Each table pairs the
 * reported limits with the expected choice, including the special values Vulkan uses for "no
 * limit" and "you decide".
 */
#include <gtest/gtest.h>

#include "render/swapchain_choices.h"

namespace {

// Above the 8192 cap on a side, so in rows using it the device limit is never the one that
// decides.
constexpr std::uint32_t kRoomy = 16384;

TEST(TargetSize, Table)
{
    struct Case {
        int window_w, window_h, scale;
        std::uint32_t max_w, max_h;
        TargetSize size;
    };
    // Each side is scaled and limited on its own, so the shape can change: 4000 x 3000 at 400 %
    // becomes 8192 x 8192. The lower limit is 320 x 240 or the window's own side if that is
    // smaller. So 1000 x 600 at 25 % rises from 250 x 150 to 320 x 240, while 200 x 150 at 50 %
    // stays at 200 x 150.
    const Case cases[] = {
        {1920, 1080, 100, kRoomy, kRoomy, {1920, 1080}},
        {1920, 1080, 50, kRoomy, kRoomy, {960, 540}},
        {1920, 1080, 10, kRoomy, kRoomy, {480, 270}}, // the scale is at least 25 %
        {200, 150, 50, kRoomy, kRoomy, {200, 150}},
        {100, 80, 200, kRoomy, kRoomy, {200, 160}},
        {100, 80, 50, kRoomy, kRoomy, {100, 80}},
        {100, 80, 400, kRoomy, kRoomy, {400, 320}},
        {100, 80, 900, kRoomy, kRoomy, {400, 320}}, // and at most 400 %
        {4000, 3000, 400, kRoomy, kRoomy, {8192, 8192}},
        {4000, 3000, 25, kRoomy, kRoomy, {1000, 750}},
        {1000, 600, 25, kRoomy, kRoomy, {320, 240}},
        {0, -5, 100, kRoomy, kRoomy, {1, 1}}, // sizes below 1 count as 1
        // The device's own limits hold as well as the 8192 cap.
        {4000, 3000, 400, 4096, 4096, {4096, 4096}},
        {4000, 3000, 400, 16384, 5000, {8192, 5000}},
        {1920, 1080, 100, 1024, 1024, {1024, 1024}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window_w) + "x" + std::to_string(c.window_h) + " at " +
                     std::to_string(c.scale) + ", limit " + std::to_string(c.max_w));
        const TargetSize size = render_target_size(c.window_w, c.window_h, c.scale, c.max_w, c.max_h);
        EXPECT_EQ(size.width, c.size.width);
        EXPECT_EQ(size.height, c.size.height);
    }
}

TEST(TargetSize, HalfAndQuarter)
{
    struct Case {
        int side, half, quarter;
    };
    // Division rounds down but never below 1: 1081 gives 540 and 270, and 3 gives 1 for the
    // quarter instead of 0.
    for (Case c : {Case{1, 1, 1}, Case{2, 1, 1}, Case{3, 1, 1}, Case{4, 2, 1}, Case{6, 3, 1}, Case{7, 3, 1},
                   Case{8, 4, 2}, Case{1920, 960, 480}, Case{1081, 540, 270}}) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(half_target_side(c.side), c.half);
        EXPECT_EQ(quarter_target_side(c.side), c.quarter);
    }
}

TEST(SwapchainChoices, Extent)
{
    struct Case {
        VkExtent2D current;
        int window_w, window_h;
        VkExtent2D extent;
    };
    // A current extent of 0xFFFFFFFF is Vulkan's sign that the swapchain sets the size, and only
    // then does the window size count, raised to at least 1. Other extents are returned unchanged,
    // zeros included, so the caller has to handle a zero side before building.
    const Case cases[] = {
        {{800, 600}, 1024, 768, {800, 600}},
        {{0, 0}, 1024, 768, {0, 0}}, // minimised: nothing to build
        {{640, 0}, 1024, 768, {640, 0}},
        {{0xFFFFFFFFu, 0xFFFFFFFFu}, 1024, 768, {1024, 768}},
        {{0xFFFFFFFFu, 0xFFFFFFFFu}, 0, -1, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.width);
        const VkExtent2D extent = swapchain_extent(c.current, c.window_w, c.window_h);
        EXPECT_EQ(extent.width, c.extent.width);
        EXPECT_EQ(extent.height, c.extent.height);
    }
}

TEST(SwapchainChoices, PresentMode)
{
    using Modes = std::vector<VkPresentModeKHR>;
    const VkPresentModeKHR fifo = VK_PRESENT_MODE_FIFO_KHR;
    const VkPresentModeKHR mailbox = VK_PRESENT_MODE_MAILBOX_KHR;
    const VkPresentModeKHR immediate = VK_PRESENT_MODE_IMMEDIATE_KHR;
    const VkPresentModeKHR relaxed = VK_PRESENT_MODE_FIFO_RELAXED_KHR;
    struct Case {
        bool vsync;
        Modes offered;
        VkPresentModeKHR mode;
    };
    // With v-sync the answer is fifo even when mailbox is offered. Without it the order is
    // mailbox, immediate, fifo. Relaxed fifo is never picked, and an empty list also gives fifo,
    // the mode Vulkan requires every surface to support.
    const Case cases[] = {
        {true, {immediate, mailbox, fifo}, fifo},
        {false, {fifo, immediate}, immediate},
        {false, {fifo}, fifo},
        {false, {relaxed, fifo}, fifo},
        // Mailbox before immediate, wherever the surface lists them.
        {false, {fifo, immediate, mailbox}, mailbox},
        {false, {immediate, mailbox, fifo, relaxed}, mailbox},
        {false, {relaxed, immediate}, immediate},
        {false, {}, fifo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offered.size()) + (c.vsync ? " vsync" : ""));
        EXPECT_EQ(choose_present_mode(c.vsync, c.offered), c.mode);
    }
    EXPECT_STREQ(present_mode_word(mailbox), "mailbox");
    EXPECT_STREQ(present_mode_word(fifo), "fifo (v-sync)");
    EXPECT_STREQ(present_mode_word(immediate), "immediate");
    EXPECT_STREQ(present_mode_word(relaxed), "other");
}

TEST(SwapchainChoices, ImageCount)
{
    // The arguments are the surface's minimum and maximum. One image above the minimum is asked
    // for, cut to the maximum: (2, 2) stays at 2. A maximum of 0 means no limit, so (2, 0) gives 3
    // and is not cut to 0.
    EXPECT_EQ(choose_image_count(2, 2), 2u);
    EXPECT_EQ(choose_image_count(2, 0), 3u);
    EXPECT_EQ(choose_image_count(3, 0), 4u); // the test driver's surface
    EXPECT_EQ(choose_image_count(3, 8), 4u);
    EXPECT_EQ(choose_image_count(1, 1), 1u);
}

TEST(SwapchainChoices, SurfaceFormatAndAlpha)
{
    const VkSurfaceFormatKHR srgb{VK_FORMAT_B8G8R8A8_SRGB, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    const VkSurfaceFormatKHR bgra{VK_FORMAT_B8G8R8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    const VkSurfaceFormatKHR rgba{VK_FORMAT_R8G8B8A8_UNORM, VK_COLOR_SPACE_SRGB_NONLINEAR_KHR};
    const VkSurfaceFormatKHR wide{VK_FORMAT_A2B10G10R10_UNORM_PACK32, VK_COLOR_SPACE_HDR10_ST2084_EXT};
    EXPECT_EQ(choose_surface_format({srgb, bgra}).format, VK_FORMAT_B8G8R8A8_UNORM);
    // Either 8-bit UNORM format will do, and the one listed first wins, so rgba is taken ahead of
    // bgra here. An sRGB format is passed over because it would encode the colours again on
    // writing.
    EXPECT_EQ(choose_surface_format({srgb, rgba, bgra}).format, VK_FORMAT_R8G8B8A8_UNORM);
    // With neither UNORM format offered, the first entry is taken whole, so its colour space stays
    // paired with its format.
    EXPECT_EQ(choose_surface_format({wide, srgb}).format, VK_FORMAT_A2B10G10R10_UNORM_PACK32);
    EXPECT_EQ(choose_surface_format({wide}).colorSpace, VK_COLOR_SPACE_HDR10_ST2084_EXT);

    // The preference is opaque, then inherit, then pre-multiplied, whatever the order of the bits
    // in the mask.
    EXPECT_EQ(choose_composite_alpha(VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR | VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR),
              VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);
    EXPECT_EQ(choose_composite_alpha(VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR |
                                     VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR),
              VK_COMPOSITE_ALPHA_INHERIT_BIT_KHR);
    EXPECT_EQ(choose_composite_alpha(VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR),
              VK_COMPOSITE_ALPHA_PRE_MULTIPLIED_BIT_KHR);
    EXPECT_EQ(choose_composite_alpha(VK_COMPOSITE_ALPHA_POST_MULTIPLIED_BIT_KHR),
              VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR);
}

} // namespace
