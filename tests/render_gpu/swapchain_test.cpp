/*
 * Checks when vk_build_swapchain rebuilds the swapchain and its targets, when it leaves them
 * alone, and what state a failed build leaves behind. Each completed rebuild logs one line that
 * starts with "render: swapchain ", so the tests clear log_lines, call the build and count those
 * lines. A rebuild is brought about through the window size, core.rebuild_needed or
 * renderer_apply_settings, and failures come from vk_fail_inject, which stays armed until it is
 * called with null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include <SDL3/SDL_error.h>
#include <SDL3/SDL_video.h>

#include "render/renderer_core.h"
#include "render/renderer_settings.h"
#include "render/swapchain.h"
#include "render/swapchain_choices.h"
#include "render/vk_fail.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using Swapchain = render_test::GpuTest;

// rfind with start position 0 can match only at the beginning of the line, so this is a prefix
// test.
std::vector<std::string> swapchain_lines(const std::vector<std::string>& lines)
{
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.rfind("render: swapchain ", 0) == 0)
            found.push_back(line);
    }
    return found;
}

// The window system applies a new size later, so the sync has to come before anything reads the
// size or builds from it.
void resize(SDL_Window* window, int w, int h)
{
    ASSERT_TRUE(SDL_SetWindowSize(window, w, h));
    ASSERT_TRUE(SDL_SyncWindow(window));
}

// start() already makes the first build, so this test looks at its result without calling the
// build itself.
TEST_F(Swapchain, FirstBuildMakesEveryTarget)
{
    ASSERT_TRUE(start()) << error;
    const RendererCore& core = *renderer.core;
    VkSurfaceCapabilitiesKHR caps{};
    ASSERT_EQ(vkGetPhysicalDeviceSurfaceCapabilitiesKHR(core.physical_device, core.surface, &caps),
              VK_SUCCESS);
    // The surface is asked again here, so the image count is checked against its real limits and
    // not against a value the renderer stored.
    EXPECT_EQ(core.swapchain_images.size(), choose_image_count(caps.minImageCount, caps.maxImageCount));
    EXPECT_GE(core.swapchain_images.size(), 4u); // at least 3 on the test driver, plus one
    EXPECT_EQ(core.render_finished.size(), core.swapchain_images.size());
    EXPECT_EQ(core.present_mode, std::uint32_t(VK_PRESENT_MODE_FIFO_KHR));
    EXPECT_TRUE(core.depth_format == std::uint32_t(VK_FORMAT_D24_UNORM_S8_UINT) ||
                core.depth_format == std::uint32_t(VK_FORMAT_D32_SFLOAT_S8_UINT));
    const int w = renderer.target_width;
    const int h = renderer.target_height;
    // One row for each target, in index order. With targets of 320 x 240 the third is 160 x 120
    // and the fourth 80 x 60; the others have the full size.
    const int sizes[kTargetCount][2] = {{w, h}, {w, h}, {w / 2, h / 2}, {w / 4, h / 4},
                                        {w, h}, {w, h}, {w, h}};
    for (int t = 0; t < kTargetCount; ++t) {
        SCOPED_TRACE(t);
        EXPECT_NE(core.targets[t].image, VK_NULL_HANDLE);
        EXPECT_EQ(core.targets[t].width, sizes[t][0]);
        EXPECT_EQ(core.targets[t].height, sizes[t][1]);
    }
    EXPECT_NE(core.targets[kTargetDepth].second_view, VK_NULL_HANDLE);
    for (VkFramebuffer framebuffer : core.framebuffers)
        EXPECT_NE(framebuffer, VK_NULL_HANDLE);
    const std::string expected =
        "render: swapchain 1 in flight, fifo (v-sync), " + std::to_string(core.swapchain_images.size()) +
        " images, " + std::to_string(core.swapchain_width) + "x" + std::to_string(core.swapchain_height) +
        ", targets " + std::to_string(w) + "x" + std::to_string(h);
    // ElementsAre also fixes the count: a start that built twice would fail here.
    EXPECT_THAT(swapchain_lines(log_lines), testing::ElementsAre(expected));
    // Nothing changed: no rebuild.
    ASSERT_TRUE(vk_build_swapchain(renderer));
    EXPECT_EQ(swapchain_lines(log_lines).size(), 1u);
}

TEST_F(Swapchain, ResizeRebuildsAtTheNewSize)
{
    // No rebuild flag is set in this test, so the build has to notice the changed window size by
    // itself.
    ASSERT_TRUE(start()) << error;
    resize(window, 400, 300);
    log_lines.clear();
    ASSERT_TRUE(vk_build_swapchain(renderer)) << SDL_GetError();
    int w = 0;
    int h = 0;
    // The size is read back in pixels, as the 400 x 300 asked for is in window units and the two
    // can differ on a scaled display.
    SDL_GetWindowSizeInPixels(window, &w, &h);
    EXPECT_EQ(renderer.target_width, w);
    EXPECT_EQ(renderer.target_height, h);
    const std::vector<std::string> lines = swapchain_lines(log_lines);
    ASSERT_EQ(lines.size(), 1u);
    // At 400 x 300 pixels the line ends in "400x300, targets 400x300": the swapchain and the
    // targets have both followed.
    EXPECT_THAT(lines[0], testing::EndsWith(std::to_string(w) + "x" + std::to_string(h) + ", targets " +
                                            std::to_string(w) + "x" + std::to_string(h)));
}

// Without a window manager the test display may keep a minimised window's size; either way a
// minimised window never fails a build with an error text, and a build it skips leaves the
// rebuild flag as it was.
TEST_F(Swapchain, MinimisedWindow)
{
    ASSERT_TRUE(start()) << error;
    SDL_MinimizeWindow(window);
    // The result is not checked, because without a window manager the minimise may never take
    // effect.
    SDL_SyncWindow(window);
    renderer.core->rebuild_needed = 1;
    // The error text outlives the call that set it, so it is cleared first; an empty text
    // afterwards then shows that the skipped build set none.
    SDL_ClearError();
    if (!vk_build_swapchain(renderer)) {
        EXPECT_STREQ(SDL_GetError(), "");
        EXPECT_EQ(renderer.core->rebuild_needed, 1);
    }
    SDL_RestoreWindow(window);
    SDL_SyncWindow(window);
    // Set again because a build that did go through while minimised may have cleared it; the
    // restored window must give exactly one rebuild.
    renderer.core->rebuild_needed = 1;
    log_lines.clear();
    ASSERT_TRUE(vk_build_swapchain(renderer)) << SDL_GetError();
    EXPECT_EQ(swapchain_lines(log_lines).size(), 1u);
}

TEST_F(Swapchain, FailedBuildIsDoneAgainNextTime)
{
    ASSERT_TRUE(start()) << error;
    renderer.core->rebuild_needed = 1;
    // Framebuffers come late in the build, after the new swapchain is in place, so this failure
    // leaves a mixture of finished and absent objects.
    vk_fail_inject("create framebuffer", VK_ERROR_OUT_OF_DEVICE_MEMORY);
    EXPECT_FALSE(vk_build_swapchain(renderer));
    // -2 is the value of VK_ERROR_OUT_OF_DEVICE_MEMORY; the text names the step that failed.
    EXPECT_STREQ(SDL_GetError(), "Vulkan create framebuffer failed (-2)");
    vk_fail_inject(nullptr, VK_SUCCESS);
    // The rebuild flag is clear and the scene target has the right size, yet the set is partial.
    EXPECT_EQ(renderer.core->rebuild_needed, 0);
    log_lines.clear();
    // Neither the flag nor the size asks for this rebuild, so the build has to recognise the
    // unfinished set on its own.
    ASSERT_TRUE(vk_build_swapchain(renderer)) << SDL_GetError();
    EXPECT_EQ(swapchain_lines(log_lines).size(), 1u);
    for (VkFramebuffer framebuffer : renderer.core->framebuffers)
        EXPECT_NE(framebuffer, VK_NULL_HANDLE);
}

// The counterpart of the framebuffer failure: this one comes before anything is replaced. The old
// handle and the scene target stay, and the flag stays at 1, so the next call tries again.
TEST_F(Swapchain, FailedSwapchainKeepsTheOldOne)
{
    ASSERT_TRUE(start()) << error;
    const VkSwapchainKHR before = renderer.core->swapchain;
    renderer.core->rebuild_needed = 1;
    vk_fail_inject("create swapchain", VK_ERROR_OUT_OF_DEVICE_MEMORY);
    EXPECT_FALSE(vk_build_swapchain(renderer));
    vk_fail_inject(nullptr, VK_SUCCESS);
    EXPECT_EQ(renderer.core->swapchain, before);
    EXPECT_EQ(renderer.core->rebuild_needed, 1);
    EXPECT_NE(renderer.core->targets[kTargetScene].image, VK_NULL_HANDLE);
}

TEST_F(Swapchain, ApplySettingsRebuildsForVsyncAndScaleOnly)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    RenderSettings settings = renderer.settings;

    settings.brightness = 60;
    settings.fov = 100;
    settings.fxaa = 1;
    renderer_apply_settings(renderer, settings);
    // The settings are held by both the renderer and its core, and one call must bring the two
    // into step.
    EXPECT_EQ(renderer.settings, settings);
    EXPECT_EQ(core.settings, settings);
    EXPECT_EQ(core.rebuild_needed, 0);
    log_lines.clear();
    // A build with nothing to do also returns true, so only the absence of a log line shows that
    // it did no work.
    ASSERT_TRUE(vk_build_swapchain(renderer));
    EXPECT_TRUE(swapchain_lines(log_lines).empty());

    settings.vsync = 0;
    renderer_apply_settings(renderer, settings);
    EXPECT_EQ(core.rebuild_needed, 1);
    ASSERT_TRUE(vk_build_swapchain(renderer));
    // The log was just shown to hold no swapchain line, so the one counted here comes from the
    // vsync change.
    ASSERT_EQ(swapchain_lines(log_lines).size(), 1u);
    // Mailbox when the test driver lists it, else immediate.
    EXPECT_THAT(swapchain_lines(log_lines)[0],
                testing::AnyOf(testing::HasSubstr(", mailbox, "), testing::HasSubstr(", immediate, ")));

    // A scale change rebuilds even when it lands on the same target size (the 320 floor).
    settings.render_scale = 50;
    renderer_apply_settings(renderer, settings);
    // Cleared after the settings are applied, so only the line of the build itself is counted.
    log_lines.clear();
    ASSERT_TRUE(vk_build_swapchain(renderer));
    EXPECT_EQ(swapchain_lines(log_lines).size(), 1u);
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    // Half of a 320 pixel window is 160, which is under the floor, so the expected width comes
    // from the same size function and not from a plain division.
    EXPECT_EQ(renderer.target_width, render_target_size(w, h, 50, 16384, 16384).width);
}

TEST_F(Swapchain, AnisotropyEmptiesTheSamplerCacheOnly)
{
    ASSERT_TRUE(start()) << error;
    RendererCore& core = *renderer.core;
    VkSamplerCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    info.maxLod = 1.0f;
    VkSampler sampler = VK_NULL_HANDLE;
    // A real sampler, because emptying the cache has to destroy it: one left alive when the device
    // goes would be reported by the validation layer, and the fixture fails a test for that.
    ASSERT_EQ(vkCreateSampler(core.device, &info, nullptr, &sampler), VK_SUCCESS);
    core.samplers[7] = sampler;
    const VkSwapchainKHR swapchain = core.swapchain;
    RenderSettings settings = renderer.settings;
    settings.anisotropy = 8;
    renderer_apply_settings(renderer, settings);
    EXPECT_TRUE(core.samplers.empty());
    EXPECT_EQ(core.rebuild_needed, 0);
    // The unchanged handle and the clear flag show that a new anisotropy costs no swapchain
    // rebuild, neither now nor at the next frame.
    EXPECT_EQ(core.swapchain, swapchain);
    EXPECT_EQ(renderer.settings.anisotropy, 8);
}

} // namespace
