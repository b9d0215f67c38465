/*
 * Carries small uploads to the GPU through a mapped staging ring. Queuing copies the bytes into
 * the current half at once and notes a copy command; recording later emits those commands in queue
 * order, empties the list and switches halves. The core holds the ring, the half in use, the fill
 * offset and the queue. Nothing here waits for the GPU, so the frame that last used a half must
 * have finished before that half is filled again.
 */
#include "render/frame_uploads.h"

#include <algorithm>
#include <cstring>

#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/renderer_core.h"

namespace {

constexpr std::uint64_t kFrameUploadAlignment = 16;

// The offset in the whole ring where length bytes go, or false when the half is full.
bool frame_upload_place(RendererCore& core, const void* bytes, std::uint64_t length, std::uint64_t& at)
{
    if (core.frame_staging.mapped == nullptr)
        return false;
    // Rounds up to the next multiple of 16: an offset of 100 becomes 112.
    const std::uint64_t aligned = (core.frame_staging_offset + kFrameUploadAlignment - 1) /
                                  kFrameUploadAlignment * kFrameUploadAlignment;
    // Checked before any state changes, so a refused upload leaves the offset and the ring as they
    // were.
    if (aligned + length > kFrameStagingHalf)
        return false;
    core.frame_staging_offset = aligned + length;
    // The fill offset counts within the half, while the returned one counts from the start of the
    // ring, as the copy commands need.
    at = std::uint64_t(core.frame_half) * kFrameStagingHalf + aligned;
    std::memcpy(static_cast<unsigned char*>(core.frame_staging.mapped) + at, bytes, std::size_t(length));
    return true;
}

void memory_barrier(VkCommandBuffer commands, VkPipelineStageFlags from, VkPipelineStageFlags to,
                    VkAccessFlags source, VkAccessFlags destination)
{
    VkMemoryBarrier barrier{};
    barrier.sType = VK_STRUCTURE_TYPE_MEMORY_BARRIER;
    barrier.srcAccessMask = source;
    barrier.dstAccessMask = destination;
    vkCmdPipelineBarrier(commands, from, to, 0, 1, &barrier, 0, nullptr, 0, nullptr);
}

} // namespace

bool frame_staging_create(RendererCore& core)
{
    return vk_create_mapped_buffer(core, kFrameStagingBytes, VK_BUFFER_USAGE_TRANSFER_SRC_BIT,
                                   core.frame_staging);
}

void frame_staging_destroy(RendererCore& core)
{
    vk_destroy_buffer(core, core.frame_staging);
    // Queued entries point into the ring just destroyed, so they go with it.
    core.frame_uploads.clear();
    core.frame_half = 0;
    core.frame_staging_offset = 0;
}

bool frame_upload_buffer(RendererCore& core, VkBuffer buffer, const void* bytes, std::uint64_t length)
{
    // The caller's bytes are already in the ring when this returns, so they need not outlive the
    // call; the destination must live until the copy has run or be cancelled.
    std::uint64_t at = 0;
    if (!frame_upload_place(core, bytes, length, at))
        return false;
    core.frame_uploads.push_back(FrameUpload{buffer, VK_NULL_HANDLE, 0, 0, at, length});
    return true;
}

bool frame_upload_image(RendererCore& core, const ImageRecord& image, const std::uint8_t* pixels)
{
    const std::uint64_t length = std::uint64_t(image.width) * std::uint64_t(image.height) * 4;
    std::uint64_t at = 0;
    if (!frame_upload_place(core, pixels, length, at))
        return false;
    core.frame_uploads.push_back(
        FrameUpload{VK_NULL_HANDLE, image.image, image.width, image.height, at, length});
    return true;
}

bool frame_uploads_supersede(RendererCore& core, VkBuffer buffer, VkImage image, const void* bytes,
                             std::uint64_t length)
{
    bool carried = false;
    // With copies of 64 and 256 bytes queued for one buffer, 128 new bytes drop the first and
    // overwrite the first 128 bytes of the second, whose other 128 stay as queued. The null checks
    // matter because each entry leaves one of its two handles null.
    std::erase_if(core.frame_uploads, [&](const FrameUpload& upload) {
        const bool same = (buffer != VK_NULL_HANDLE && upload.buffer == buffer) ||
                          (image != VK_NULL_HANDLE && upload.image == image);
        if (!same || upload.length <= length)
            return same;
        // Writing through the mapping is enough, since the queued copy reads the ring only when
        // the GPU runs it.
        std::memcpy(static_cast<unsigned char*>(core.frame_staging.mapped) + upload.source_offset, bytes,
                    std::size_t(length));
        carried = true;
        return false;
    });
    return carried;
}

void frame_uploads_cancel(RendererCore& core, VkBuffer buffer, VkImage image)
{
    // To be called before a destination is destroyed, or recording would name a dead handle. The
    // ring space of a dropped copy is not reclaimed until the half is used anew.
    std::erase_if(core.frame_uploads, [&](const FrameUpload& upload) {
        return (buffer != VK_NULL_HANDLE && upload.buffer == buffer) ||
               (image != VK_NULL_HANDLE && upload.image == image);
    });
}

void frame_uploads_record(RendererCore& core, VkCommandBuffer commands)
{
    if (!core.frame_uploads.empty()) {
        // Earlier vertex reads finish before the copies overwrite them.
        memory_barrier(commands, VK_PIPELINE_STAGE_VERTEX_INPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0,
                       VK_ACCESS_TRANSFER_WRITE_BIT);
        for (const FrameUpload& upload : core.frame_uploads) {
            if (upload.buffer != VK_NULL_HANDLE) {
                const VkBufferCopy copy{upload.source_offset, 0, upload.length};
                vkCmdCopyBuffer(commands, core.frame_staging.buffer, upload.buffer, 1, &copy);
                continue;
            }
            // The image must already be in the shader-read layout, and it is returned to it after
            // the copy, so between frames its layout does not change.
            vk_image_barrier(commands, upload.image, VK_IMAGE_ASPECT_COLOR_BIT,
                             VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                             1);
            VkBufferImageCopy copy{};
            copy.bufferOffset = upload.source_offset;
            copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
            copy.imageExtent = {std::uint32_t(upload.width), std::uint32_t(upload.height), 1};
            vkCmdCopyBufferToImage(commands, core.frame_staging.buffer, upload.image,
                                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
            vk_image_barrier(commands, upload.image, VK_IMAGE_ASPECT_COLOR_BIT,
                             VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                             1);
        }
        // Makes the copied bytes visible to vertex fetches later in the frame; images got their
        // own barriers above.
        memory_barrier(commands, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_VERTEX_INPUT_BIT,
                       VK_ACCESS_TRANSFER_WRITE_BIT, VK_ACCESS_VERTEX_ATTRIBUTE_READ_BIT);
        core.frame_uploads.clear();
    }
    // Runs even when nothing was queued, so the half alternates once per recorded frame. Uploads
    // queued after this point belong to the next one.
    core.frame_half ^= 1;
    core.frame_staging_offset = 0;
}
