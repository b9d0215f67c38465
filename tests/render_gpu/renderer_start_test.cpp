/*
 * Starts and destroys the renderer on a real Vulkan driver, both when all goes well and when a
 * chosen step fails. Failures are forced by startup seams, which alter what the driver reports, or
 * by vk_fail_inject, which names the step to fail; both are set up before start() runs. A failed
 * start is then checked through the error text, the message boxes and log lines gathered by the
 * fixture, and the handles left in the core. destroy() must work after a full start, a partial one
 * or none, and lets the same test start again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include <SDL3/SDL_video.h>

#include "render/renderer_core.h"
#include "render/startup_seams.h"
#include "render/vk_fail.h"
#include "render_gpu/support/gpu_fixture.h"

namespace {

using render_test::GpuTest;
using render_test::run_command;
using testing::HasSubstr;
using RendererStart = GpuTest;

// The box text is this start, the error and then kBoxEnd, which opens with the full stop that ends
// the sentence. Errors therefore carry no full stop of their own.
const char* const kBoxStart = "Quarrytide draws with Vulkan, and it couldn't start here: ";
const char* const kBoxEnd =
    ".\n\nVulkan comes with your graphics card's driver. Install the latest driver from the "
    "card's maker (NVIDIA, AMD or Intel), then start Quarrytide again.";

// The fields of the first device of vulkaninfo --summary.
std::map<std::string, std::string> summary_fields(const std::string& text)
{
    // Reads from "GPU0:" up to "GPU1:" or the end of the text, so a second device can't overwrite
    // the first one's fields. The text must contain "GPU0:", or substr throws std::out_of_range.
    std::map<std::string, std::string> fields;
    std::istringstream in(text.substr(text.find("GPU0:")));
    for (std::string line; std::getline(in, line);) {
        const std::size_t equals = line.find(" = ");
        if (line.rfind("GPU1:", 0) == 0)
            break;
        if (equals == std::string::npos)
            continue;
        // The name is padded before the equals sign and indented, so both ends are trimmed. A line
        // of a tab, "deviceName", spaces and "= X" gives the key "deviceName" and the value "X".
        std::string key = line.substr(0, equals);
        key.erase(0, key.find_first_not_of(" \t"));
        key.erase(key.find_last_not_of(' ') + 1);
        fields[key] = line.substr(equals + 3);
    }
    return fields;
}

TEST_F(RendererStart, StartsAndDestroys)
{
    ASSERT_TRUE(start()) << error;
    ASSERT_TRUE(renderer.core);
    // This reference points into the renderer's core and is dead once destroy() has run, so the
    // checks after that go through renderer.core.
    const RendererCore& core = *renderer.core;
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(core.device, VK_NULL_HANDLE);
    EXPECT_NE(core.swapchain, VK_NULL_HANDLE);
    EXPECT_EQ(core.textures.size(), 1u); // the white texture is texture 0
    EXPECT_EQ(core.rebuild_needed, 0);
    int w = 0;
    int h = 0;
    // The target is compared in pixels, which can differ from the window's own units on a scaled
    // display.
    SDL_GetWindowSizeInPixels(window, &w, &h);
    EXPECT_EQ(renderer.target_width, w);
    EXPECT_EQ(renderer.target_height, h);
    // The test driver: 64 timestamp bits, 16-byte uniform offsets, anisotropy 16.
    EXPECT_NE(core.timestamp_pool, VK_NULL_HANDLE);
    EXPECT_EQ(core.timestamp_mask, ~0ull);
    EXPECT_EQ(core.min_uniform_alignment, 16u);
    EXPECT_FLOAT_EQ(core.max_anisotropy, 16.0f);
    EXPECT_THAT(log_lines, testing::Contains("render: Vulkan device " + renderer.description));
    destroy();
    EXPECT_FALSE(renderer.core);
    destroy(); // nothing left: nothing happens
}

TEST_F(RendererStart, DescriptionMatchesVulkaninfo)
{
    std::string summary;
    // Warnings on the error stream are dropped so that they can't mix with the fields.
    ASSERT_TRUE(run_command("vulkaninfo --summary 2>/dev/null", summary));
    ASSERT_TRUE(start()) << error;
    // Looking up a name that wasn't printed gives an empty string, so a missing field shows up as
    // a mismatch in the description.
    std::map<std::string, std::string> fields = summary_fields(summary);
    // vulkaninfo prints the API version as major.minor.patch.
    EXPECT_EQ(renderer.description, fields["deviceName"] + ", " + fields["driverName"] + " " +
                                        fields["driverInfo"] + ", Vulkan " + fields["apiVersion"]);
}

TEST_F(RendererStart, NeverStartedNothingHappens)
{
    destroy();
    EXPECT_FALSE(renderer.core);
}

TEST_F(RendererStart, SurfaceFailureKeepsTheInstanceForTeardown)
{
    SDL_DestroyWindow(window);
    // Without the Vulkan window flag no surface can be made for it. The instance already exists by
    // then and stays in the core, so that destroy() can still release it.
    window = SDL_CreateWindow("plain", 320, 240, 0); // not made for Vulkan
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(start());
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(renderer.core);
    EXPECT_NE(renderer.core->instance, VK_NULL_HANDLE);
    EXPECT_EQ(renderer.core->surface, VK_NULL_HANDLE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], kBoxStart + error + kBoxEnd);
    EXPECT_THAT(log_lines, testing::Contains("vulkan: " + error));
    destroy();
    EXPECT_FALSE(renderer.core);
}

TEST_F(RendererStart, NoDeviceCanPresent)
{
    // The devices stay in the list but no queue family of theirs can present, so none is chosen
    // and the description stays empty.
    startup_seams().candidates = [](std::vector<DeviceCandidate>& devices) {
        for (DeviceCandidate& device : devices)
            for (DeviceFamily& family : device.families)
                family.presents = false;
    };
    EXPECT_FALSE(start());
    EXPECT_EQ(error, "no Vulkan device that can draw to the window");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], std::string(kBoxStart) + "no Vulkan device that can draw to the window" + kBoxEnd);
    EXPECT_TRUE(renderer.description.empty());
    destroy();
}

TEST_F(RendererStart, NoBcTexturesIsNamedFirst)
{
    startup_seams().features = [](VkPhysicalDeviceFeatures& features) {
        features.textureCompressionBC = VK_FALSE;
    };
    EXPECT_FALSE(start());
    EXPECT_EQ(error, "the Vulkan device can't sample BC-compressed textures");
    // The device was chosen, so it is described and logged before the missing feature stops the
    // start. No logical device exists yet at that point.
    EXPECT_FALSE(renderer.description.empty());
    EXPECT_THAT(log_lines, testing::Contains("render: Vulkan device " + renderer.description));
    EXPECT_EQ(renderer.core->device, VK_NULL_HANDLE);
    destroy();
}

TEST_F(RendererStart, NoAnisotropyLeavesItsMaximumAtZero)
{
    // Unlike BC textures, anisotropy is optional: the start goes on, and a maximum of 0 records
    // that it is absent.
    startup_seams().features = [](VkPhysicalDeviceFeatures& features) {
        features.samplerAnisotropy = VK_FALSE;
    };
    ASSERT_TRUE(start()) << error;
    EXPECT_EQ(renderer.core->max_anisotropy, 0.0f);
}

TEST_F(RendererStart, TimestampBits)
{
    // A mask has one set bit for each valid timestamp bit: 36 bits give 2^36 - 1. For 64 the mask
    // is written as ~0ull, because shifting a 64-bit value by 64 is undefined. With 0 bits there
    // is nothing to time with, so no pool is made.
    struct Case {
        std::uint32_t bits;
        std::uint64_t mask;
        bool pool;
    };
    // Static, so that the lambda below can read it without a capture.
    static std::uint32_t bits = 0;
    for (Case c : {Case{0, 0, false}, Case{36, (1ull << 36) - 1, true}, Case{64, ~0ull, true}}) {
        SCOPED_TRACE(c.bits);
        bits = c.bits;
        startup_seams().families = [](std::vector<VkQueueFamilyProperties>& families) {
            for (VkQueueFamilyProperties& family : families)
                family.timestampValidBits = bits;
        };
        ASSERT_TRUE(start()) << error;
        EXPECT_EQ(renderer.core->timestamp_mask, c.mask);
        EXPECT_EQ(renderer.core->timestamp_pool != VK_NULL_HANDLE, c.pool);
        destroy();
    }
}

TEST_F(RendererStart, QueryPoolFailureDoesNotStopTheStart)
{
    // Only the timings depend on this pool, so its failure must neither stop the start nor show a
    // box.
    vk_fail_inject("query pool", VK_ERROR_OUT_OF_DEVICE_MEMORY);
    ASSERT_TRUE(start()) << error;
    EXPECT_EQ(renderer.core->timestamp_pool, VK_NULL_HANDLE);
    EXPECT_TRUE(boxes.empty());
}

// Failures the driver will not give on demand, each with its text, and a teardown that
// leaves nothing behind.
TEST_F(RendererStart, LaterStepFailures)
{
    for (const char* step : {"create instance",
                             "create device",
                             "command pool",
                             "command buffer",
                             "fence",
                             "semaphore",
                             "create image",
                             "allocate image memory",
                             "create image view",
                             "create buffer",
                             "map buffer",
                             "create scene pass",
                             "create late pass",
                             "create screen pass",
                             "create swapchain",
                             "depth view",
                             "create framebuffer",
                             "set layout",
                             "pipeline layout",
                             "descriptor pool",
                             "frame set",
                             "draw set",
                             "create resume pass",
                             "submit"}) {
        SCOPED_TRACE(step);
        // The fixture gathers boxes over the whole test, so each round empties the list before it
        // expects exactly one.
        boxes.clear();
        vk_fail_inject(step, VK_ERROR_INITIALIZATION_FAILED);
        // The resume image's clear is the first submission; the frame and draw sets fail the
        // first swapchain build.
        EXPECT_FALSE(start());
        // The injected name is also the name in the message, and -3 is the value of
        // VK_ERROR_INITIALIZATION_FAILED: "fence" gives "Vulkan fence failed (-3)".
        EXPECT_EQ(error, "Vulkan " + std::string(step) + " failed (-3)");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], kBoxStart + error + kBoxEnd);
        // Each round tears down what was made before its step, from nothing at the instance to
        // nearly everything at the submission.
        destroy();
        vk_fail_inject(nullptr, VK_SUCCESS);
    }
}

TEST_F(RendererStart, ValidationVariableSetToZeroStillAsksForTheLayer)
{
    setenv("GRAVELSTORM_VK_VALIDATION", "0", 1);
    ASSERT_TRUE(start()) << error;
    destroy();
    // The harness sees what the layer reports: a zero-size buffer is an error.
    setenv("GRAVELSTORM_VK_VALIDATION", "", 1);
    ASSERT_TRUE(start()) << error;
    VkBufferCreateInfo info{};
    info.sType = VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO;
    info.size = 0;
    info.usage = VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    VkBuffer buffer = VK_NULL_HANDLE;
    // The layer reports the error but the driver may still create the buffer, which then has to be
    // destroyed before the device is.
    if (vkCreateBuffer(renderer.core->device, &info, nullptr, &buffer) == VK_SUCCESS)
        vkDestroyBuffer(renderer.core->device, buffer, nullptr);
    const std::vector<std::string> errors = take_validation_errors();
    // Must stop the test when nothing was reported, since the next line reads the first entry.
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors[0], HasSubstr("VUID-VkBufferCreateInfo-size-00912"));
}

} // namespace
