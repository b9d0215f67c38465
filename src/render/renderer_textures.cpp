/*
 * Creates and updates textures on the core, or passes the call to the recorder when there is no
 * core; with neither, a creation gives -1 and an update false. A creation checks size and byte
 * count, then upload_levels makes the image and records the copy of its levels, and the image's
 * place in the core's table becomes the id. An update rewrites level 0 only, and records its own
 * copy only when neither frame upload path takes the pixels. Copies are recorded on the upload
 * batch and not submitted here.
 */
#include "render/renderer_textures.h"

#include <vector>

#include <SDL3/SDL_error.h>

#include "render/frame_uploads.h"
#include "render/gpu_memory.h"
#include "render/one_shot_commands.h"
#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/renderer_recorder.h"
#include "render/resource_tables.h"
#include "render/texture_levels.h"
#include "render/upload_batch.h"

namespace {

// Transfer source too, so a texture's levels can be read back and checked.
constexpr VkImageUsageFlags kTextureUsage =
    VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
// Indexed by the texture code, so the order must stay BC1, BC3, BC7 for codes 0, 1 and 2.
constexpr VkFormat kBlockFormats[3] = {VK_FORMAT_BC1_RGB_UNORM_BLOCK, VK_FORMAT_BC3_UNORM_BLOCK,
                                       VK_FORMAT_BC7_UNORM_BLOCK};

// The creations call this ahead of rgba_bytes, whose casts would turn a negative side into a huge
// number. It sets the SDL error text itself, so callers can just return -1.
bool size_ok(std::int32_t width, std::int32_t height)
{
    if (width > 0 && height > 0)
        return true;
    SDL_SetError("texture: no texels in a %dx%d image", int(width), int(height));
    return false;
}

// Widens before multiplying: 32768 x 32768 texels come to 4294967296 bytes, one more than 32 bits
// can hold.
std::uint64_t rgba_bytes(std::int32_t width, std::int32_t height)
{
    return std::uint64_t(width) * std::uint64_t(height) * 4;
}

// Makes the image, stages the bytes and records their copy into every level on the upload
// batch, leaving the levels shader-readable; false (nothing left behind) on any failure.
bool upload_levels(RendererCore& core, VkFormat format, std::int32_t width, std::int32_t height,
                   const std::vector<TextureLevel>& levels, const std::uint8_t* bytes, std::uint64_t total,
                   ImageRecord& image)
{
    const std::int32_t count = std::int32_t(levels.size());
    if (!vk_create_image(core, width, height, count, format, kTextureUsage, VK_IMAGE_ASPECT_COLOR_BIT,
                         image)) {
        vk_destroy_image(core, image);
        return false;
    }
    VkBuffer staging = VK_NULL_HANDLE;
    std::uint64_t offset = 0;
    // The commands are asked for only once the bytes are staged. A failure of either gives the
    // null handle, so one branch cleans up for both.
    const VkCommandBuffer commands =
        vk_stage_bytes(core, bytes, total, staging, offset) ? vk_upload_commands(core) : VK_NULL_HANDLE;
    if (commands == VK_NULL_HANDLE) {
        vk_destroy_image(core, image);
        return false;
    }
    std::vector<VkBufferImageCopy> regions(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // A level's offset counts from the start of the bytes, and the bytes start at offset in
        // the staging buffer: 256 and 1024 give 1280. The row length left at zero means that the
        // rows are tightly packed.
        regions[i].bufferOffset = offset + levels[i].offset;
        regions[i].imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, std::uint32_t(i), 0, 1};
        // The extent is in texels for block formats too, not in blocks.
        regions[i].imageExtent = {std::uint32_t(levels[i].width), std::uint32_t(levels[i].height), 1};
    }
    // A new image has nothing to keep, so its old layout may be undefined. All the levels change
    // layout together, as the copy below writes each of them.
    vk_image_barrier(commands, image.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_UNDEFINED,
                     VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, std::uint32_t(count));
    vkCmdCopyBufferToImage(commands, staging, image.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                           std::uint32_t(regions.size()), regions.data());
    // This is the layout that renderer_update_texture names as the old one in its first barrier,
    // so the two must agree.
    vk_image_barrier(commands, image.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, std::uint32_t(count));
    return true;
}

} // namespace

std::int32_t renderer_create_texture(Renderer& renderer, std::int32_t width, std::int32_t height,
                                     std::span<const std::uint8_t> pixels)
{
    if (!renderer.core && renderer.recorder)
        return recorder_create_texture(*renderer.recorder, RecordedTexture::kRecordedRgba8, width, height, 1,
                                       pixels);
    // More pixels than needed are accepted and the rest ignored; fewer are refused, since the copy
    // would read past their end.
    if (!renderer.core || !size_ok(width, height) || pixels.size() < rgba_bytes(width, height))
        return -1;
    RendererCore& core = *renderer.core;
    // Just the one level at offset 0; unlike vk_create_texture_from_pixels, this makes no mip
    // chain.
    const std::vector<TextureLevel> level = {TextureLevel{width, height, 0, rgba_bytes(width, height)}};
    ImageRecord image;
    if (!upload_levels(core, VK_FORMAT_R8G8B8A8_UNORM, width, height, level, pixels.data(), level[0].bytes,
                       image))
        return -1;
    // At the end, outside the free list and with no scope tag: it survives every release.
    core.textures.push_back(image);
    return std::int32_t(core.textures.size() - 1);
}

bool renderer_update_texture(Renderer& renderer, std::int32_t id, std::span<const std::uint8_t> pixels)
{
    // Without a recorder either, this gives false.
    if (!renderer.core)
        return renderer.recorder && recorder_update_texture(*renderer.recorder, id, pixels);
    if (id < 0)
        return false;
    RendererCore& core = *renderer.core;
    if (std::size_t(id) >= core.textures.size())
        return false;
    const ImageRecord& image = core.textures[std::size_t(id)];
    // Only a live RGBA8 image takes width x height x 4 bytes into its level 0.
    if (image.image == VK_NULL_HANDLE || VkFormat(image.format) != VK_FORMAT_R8G8B8A8_UNORM ||
        pixels.size() < rgba_bytes(image.width, image.height))
        return false;
    // Both frame paths are offered the pixels first, and true from either ends the update. The
    // batch copy below is recorded only when both decline.
    if (frame_upload_image(core, image, pixels.data()) ||
        frame_uploads_supersede(core, VK_NULL_HANDLE, image.image, pixels.data(),
                                rgba_bytes(image.width, image.height)))
        return true;
    VkBuffer staging = VK_NULL_HANDLE;
    std::uint64_t offset = 0;
    // Staging and commands are both had before the first barrier is recorded, so a failure leaves
    // the image and its layout untouched.
    if (!vk_stage_bytes(core, pixels.data(), rgba_bytes(image.width, image.height), staging, offset))
        return false;
    const VkCommandBuffer commands = vk_upload_commands(core);
    if (commands == VK_NULL_HANDLE)
        return false;
    // Here the old layout is the real one, not undefined as for a new image. Only one level is
    // moved and copied; levels past 0 keep their layout and their pixels.
    vk_image_barrier(commands, image.image, VK_IMAGE_ASPECT_COLOR_BIT,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1);
    VkBufferImageCopy copy{};
    copy.bufferOffset = offset;
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {std::uint32_t(image.width), std::uint32_t(image.height), 1};
    vkCmdCopyBufferToImage(commands, staging, image.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    vk_image_barrier(commands, image.image, VK_IMAGE_ASPECT_COLOR_BIT, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                     VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, 1);
    return true;
}

// Takes the core instead of a Renderer, so vk_init can make the white texture with it during
// start-up.
std::int32_t vk_create_texture_from_pixels(RendererCore& core, std::int32_t width, std::int32_t height,
                                           std::span<const std::uint8_t> pixels)
{
    if (!size_ok(width, height) || pixels.size() < rgba_bytes(width, height))
        return -1;
    std::vector<TextureLevel> levels;
    // Fills levels along with the chain, so the offsets match its bytes. The chain is a local, so
    // its bytes must be copied out before this function returns; upload_levels stages them.
    const std::vector<std::uint8_t> chain = rgba_mip_chain(width, height, pixels.data(), levels);
    ImageRecord image;
    if (!upload_levels(core, VK_FORMAT_R8G8B8A8_UNORM, width, height, levels, chain.data(), chain.size(),
                       image))
        return -1;
    // Tagged with the current scope, so renderer_release_scope can free it, unlike a texture from
    // renderer_create_texture.
    return texture_table_insert(core, image, core.scope);
}

std::int32_t renderer_create_texture_from_pixels(Renderer& renderer, std::int32_t width, std::int32_t height,
                                                 std::span<const std::uint8_t> pixels)
{
    // The recorder keeps the pixels as given with a level count of 1; no mip chain is made for it.
    if (!renderer.core)
        return renderer.recorder
                   ? recorder_create_texture(*renderer.recorder, RecordedTexture::kRecordedRgba8, width,
                                             height, 1, pixels)
                   : -1;
    return vk_create_texture_from_pixels(*renderer.core, width, height, pixels);
}

std::int32_t renderer_create_texture_levels(Renderer& renderer, std::uint8_t code, std::int32_t width,
                                            std::int32_t height, std::int32_t levels,
                                            std::span<const std::uint8_t> bytes)
{
    if (!renderer.core && renderer.recorder)
        return recorder_create_texture(*renderer.recorder, code, width, height, levels, bytes);
    // The code has to pass here before it indexes kBlockFormats, and at least one level is needed
    // for places.back() below.
    if (!renderer.core || levels < 1 || texture_block_bytes(code) == 0 || !size_ok(width, height) ||
        levels > texture_full_chain(width, height))
        return -1;
    RendererCore& core = *renderer.core;
    const std::vector<TextureLevel> places =
        texture_block_levels(texture_block_bytes(code), width, height, levels);
    // The end of the last level is the size of the whole chain: a last level at offset 32 with 8
    // bytes gives 40. Fewer bytes than that are refused before an image is made, and extra ones
    // are ignored.
    const std::uint64_t total = places.back().offset + places.back().bytes;
    if (bytes.size() < total)
        return -1;
    ImageRecord image;
    if (!upload_levels(core, kBlockFormats[code], width, height, places, bytes.data(), total, image))
        return -1;
    return texture_table_insert(core, image, core.scope);
}
