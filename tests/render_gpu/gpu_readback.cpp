/*
 * Copies GPU buffers and image levels into byte vectors through a temporary mapped buffer. The
 * public functions work out or pass on a byte count and supply the copy commands, while
 * read_through_host owns the buffer, the submission and the wait. Since failure shows only as an
 * empty vector, callers should check the size before they index into the result.
 */
#include "render_gpu/gpu_readback.h"

#include <algorithm>
#include <cstring>

#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/renderer_core.h"
#include "render/upload_batch.h"

namespace render_test {

namespace {

// Runs record(commands, host) in one submission, host a mapped buffer of bytes, and returns
// host's bytes; empty when anything fails.
template <typename Record>
std::vector<std::uint8_t> read_through_host(RendererCore& core, std::uint64_t bytes, Record record)
{
    std::vector<std::uint8_t> out;
    // Pending uploads are flushed first, so that the copy reads its source with their data in it.
    if (!vk_flush_uploads(core))
        return out;
    BufferRecord host;
    if (!vk_create_mapped_buffer(core, bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, host)) {
        // Destroyed on this path too, so that nothing from a half-finished creation is left
        // behind.
        vk_destroy_buffer(core, host);
        return out;
    }
    const VkCommandBuffer commands = vk_begin_one_shot(core);
    record(commands, host.buffer);
    // The vector gets its size only after the submission has succeeded and been waited for, so a
    // failure never yields partly filled bytes.
    if (vk_submit_and_wait(core, commands)) {
        out.resize(bytes);
        std::memcpy(out.data(), host.mapped, bytes);
    }
    vk_destroy_buffer(core, host);
    return out;
}

// The level must be in the shader-read-only layout on entry, because the first barrier names that
// as its old layout. The host buffer must hold the whole copied level, so too small a byte count
// would let the copy run past its end.
std::vector<std::uint8_t> read_level(RendererCore& core, const ImageRecord& image, std::uint32_t level,
                                     std::uint64_t bytes)
{
    return read_through_host(core, bytes, [&](VkCommandBuffer commands, VkBuffer host) {
        VkImageMemoryBarrier barrier{};
        barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
        barrier.srcAccessMask = VK_ACCESS_MEMORY_WRITE_BIT;
        barrier.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
        barrier.oldLayout = VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL;
        barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = image.image;
        barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, level, 1, 0, 1};
        vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0,
                             0, nullptr, 0, nullptr, 1, &barrier);
        // The zeroed row length and image height mean tightly packed rows, so the result has no
        // padding to skip.
        VkBufferImageCopy copy{};
        copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, level, 0, 1};
        // Shifting can reach zero on the shorter side: a 64 x 16 image at level 5 gives 2 and 0,
        // and the clamp makes that 2 x 1.
        copy.imageExtent = {std::uint32_t(std::max(1, image.width >> level)),
                            std::uint32_t(std::max(1, image.height >> level)), 1};
        vkCmdCopyImageToBuffer(commands, image.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, host, 1, &copy);
        // Swapping the layouts turns the same barrier into the way back, so later shader reads
        // find the level in the layout they expect.
        std::swap(barrier.oldLayout, barrier.newLayout);
        barrier.srcAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
        barrier.dstAccessMask = VK_ACCESS_SHADER_READ_BIT;
        vkCmdPipelineBarrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_ALL_COMMANDS_BIT, 0,
                             0, nullptr, 0, nullptr, 1, &barrier);
    });
}

} // namespace

std::vector<std::uint8_t> read_buffer(RendererCore& core, VkBuffer buffer, std::uint64_t bytes)
{
    return read_through_host(core, bytes, [&](VkCommandBuffer commands, VkBuffer host) {
        const VkBufferCopy copy{0, 0, bytes};
        vkCmdCopyBuffer(commands, buffer, host, 1, &copy);
    });
}

std::vector<std::uint8_t> read_image_level(RendererCore& core, const ImageRecord& image, std::uint32_t level,
                                           std::uint32_t bytes_per_texel)
{
    // Uses the same clamped size as the copy in read_level. A 64 x 32 image at level 1 with 4
    // bytes per texel takes 32 * 16 * 4 = 2048 bytes.
    const std::uint64_t bytes = std::uint64_t(std::max(1, image.width >> level)) *
                                std::uint64_t(std::max(1, image.height >> level)) * bytes_per_texel;
    return read_level(core, image, level, bytes);
}

// The caller gives the byte count because partial blocks count as whole: a 10 x 10 level in 4 x 4
// blocks of 8 bytes needs 3 * 3 * 8 = 72.
std::vector<std::uint8_t> read_block_level(RendererCore& core, const ImageRecord& image, std::uint32_t level,
                                           std::uint64_t bytes)
{
    return read_level(core, image, level, bytes);
}

} // namespace render_test
