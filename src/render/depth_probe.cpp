/*
 * Reads the depth of one pixel back from the GPU without stalling, spread over frames. A request
 * leaves its point in the core, recording turns it into a one-texel copy, and the read at the head
 * of a later frame decodes the copied word. The core's probe point, pending flag, readback buffer
 * and last depth carry the state between these steps. Nothing here waits for the GPU, so the read
 * must come after the frame that recorded the copy has finished.
 */
#include "render/depth_probe.h"

#include <algorithm>
#include <cstring>

#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/scene_draw_list.h"
#include "render/scene_viewports.h"

namespace {

constexpr std::uint64_t kReadbackBytes = 16;
// The layout transitions name both aspects of the combined depth-stencil image; the copy itself
// may take only one, depth.
constexpr VkImageAspectFlags kDepthStencil = VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT;

} // namespace

float renderer_probe_depth(Renderer& renderer, float x, float y)
{
    if (!renderer.core)
        return 0.0f;
    RendererCore& core = *renderer.core;
    core.probe_point[0] = x;
    core.probe_point[1] = y;
    return core.probe_depth;
}

std::array<std::int32_t, 2> depth_probe_pixel(std::int32_t width, std::int32_t height, float x, float y,
                                              const float offset[2])
{
    // With no offset, x 320 on a 1280-wide target gives 1280 * 320 / 640 = pixel 640, while x 640
    // gives 1280 and is clamped to 1279. The inner max keeps the clamp's bounds in order for a
    // side of 0.
    const std::array<float, 2> scaled = base_offset_scale(width, height, offset);
    const auto pixel = [](float value, std::int32_t side) {
        return std::int32_t(std::clamp(double(value), 0.0, double(std::max(side - 1, 0))));
    };
    return {pixel(float(width) * x / 640.0f + scaled[0], width),
            pixel(float(height) * y / 480.0f + scaled[1], height)};
}

void depth_probe_read(RendererCore& core)
{
    if (core.probe_pending == 0 || core.probe_readback.mapped == nullptr)
        return;
    std::uint32_t word = 0;
    std::memcpy(&word, core.probe_readback.mapped, 4);
    // In this format a copied depth fills the low 24 bits and the top 8 are undefined, hence the
    // mask; 0xffffff becomes 1.0. Otherwise the word is taken as the bits of a 32-bit float.
    if (core.depth_format == std::uint32_t(VK_FORMAT_D24_UNORM_S8_UINT)) {
        core.probe_depth = float(word & 0xffffffu) / 16777215.0f;
    } else {
        float depth = 0.0f;
        std::memcpy(&depth, &word, 4);
        core.probe_depth = depth;
    }
    core.probe_pending = 0;
}

void vk_record_depth_probe(RendererCore& core, VkCommandBuffer commands, const SceneDrawList& list)
{
    // An empty list leaves the point in place, so the request waits for a frame that draws
    // something.
    if (core.probe_point[0] < 0.0f || list.records.empty())
        return;
    if (core.probe_readback.buffer == VK_NULL_HANDLE &&
        !vk_create_mapped_buffer(core, kReadbackBytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT,
                                 core.probe_readback)) {
        // Dropping a half-made buffer brings the handle back to null, so the next recorded frame
        // tries again.
        vk_destroy_buffer(core, core.probe_readback);
        return;
    }
    const ImageRecord& depth = core.targets[kTargetDepth];
    const std::array<std::int32_t, 2> pixel = depth_probe_pixel(
        depth.width, depth.height, core.probe_point[0], core.probe_point[1], core.frame_offset);
    vk_image_barrier(commands, depth.image, kDepthStencil, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL,
                     VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, 1);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_DEPTH_BIT, 0, 0, 1};
    copy.imageOffset = {pixel[0], pixel[1], 0};
    copy.imageExtent = {1, 1, 1};
    vkCmdCopyImageToBuffer(commands, depth.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                           core.probe_readback.buffer, 1, &copy);
    vk_image_barrier(commands, depth.image, kDepthStencil, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                     VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, 1);
    core.probe_pending = 1;
    // A negative x marks the request as taken; without it the copy would be recorded again every
    // frame.
    core.probe_point[0] = -1.0f;
}
