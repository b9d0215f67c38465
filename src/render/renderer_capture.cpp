/*
 * Copies the screen target into a mapped buffer with a one-shot command buffer, waits for it, then
 * hands the pixels to the PNG writer. No barrier is recorded here, so the frame's closing blit
 * must have run first. Each exit destroys the buffer.
 */
#include "render/renderer_capture.h"

#include <cstring>
#include <vector>

#include <SDL3/SDL_surface.h>

#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/png_file.h"
#include "render/renderer_core.h"

bool renderer_capture_png(RendererCore& core, const std::string& path)
{
    const ImageRecord& screen = core.targets[kTargetScreen];
    // Four bytes a pixel: 1280 x 720 takes 3,686,400.
    const std::size_t bytes = std::size_t(screen.width) * std::size_t(screen.height) * 4;
    BufferRecord buffer;
    if (!vk_create_mapped_buffer(core, bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, buffer)) {
        // A failed creation may leave the record partly filled, so it is destroyed as well.
        vk_destroy_buffer(core, buffer);
        return false;
    }
    const VkCommandBuffer commands = vk_begin_one_shot(core);
    if (commands == VK_NULL_HANDLE) {
        vk_destroy_buffer(core, buffer);
        return false;
    }
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {std::uint32_t(screen.width), std::uint32_t(screen.height), 1};
    vkCmdCopyImageToBuffer(commands, screen.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer.buffer, 1,
                           &copy);
    if (!vk_submit_and_wait(core, commands)) {
        vk_destroy_buffer(core, buffer);
        return false;
    }
    std::vector<std::uint8_t> pixels(bytes);
    std::memcpy(pixels.data(), buffer.mapped, bytes);
    // Alpha is every fourth byte, starting at index 3.
    for (std::size_t i = 3; i < bytes; i += 4)
        pixels[i] = 255;
    bool saved = false;
    // The surface borrows the vector's memory, so pixels must outlive it.
    SDL_Surface* picture = SDL_CreateSurfaceFrom(screen.width, screen.height, SDL_PIXELFORMAT_RGBA32,
                                                 pixels.data(), screen.width * 4);
    if (picture != nullptr) {
        saved = png_file_write(picture, path);
        SDL_DestroySurface(picture);
    }
    vk_destroy_buffer(core, buffer);
    return saved;
}
