#include "render/renderer_textures.h"

#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/renderer_core.h"
#include "render/upload_batch.h"

std::int32_t renderer_create_texture_from_pixels(RendererCore& core, std::int32_t width, std::int32_t height,
                                                 const std::uint8_t* pixels)
{
    ImageRecord image;
    if (!vk_create_image(core, width, height, 1, VK_FORMAT_R8G8B8A8_UNORM,
                         VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT,
                         VK_IMAGE_ASPECT_COLOR_BIT, image)) {
        vk_destroy_image(core, image);
        return -1;
    }
    const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * 4;
    VkBuffer staging = VK_NULL_HANDLE;
    std::uint64_t offset = 0;
    if (!vk_stage_bytes(core, pixels, bytes, staging, offset)) {
        vk_destroy_image(core, image);
        return -1;
    }
    const VkCommandBuffer commands = vk_upload_commands(core);
    if (commands == VK_NULL_HANDLE) {
        vk_destroy_image(core, image);
        return -1;
    }
    vk_image_barrier(commands, image.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1);
    VkBufferImageCopy copy{};
    copy.bufferOffset = offset;
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {std::uint32_t(width), std::uint32_t(height), 1};
    vkCmdCopyBufferToImage(commands, staging, image.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    vk_image_barrier(commands, image.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
    core.textures.push_back(image);
    return std::int32_t(core.textures.size() - 1);
}
