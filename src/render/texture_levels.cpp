/*
 * Works out how the mip levels of a texture are sized and laid out, and builds the smaller levels
 * of an RGBA image on the CPU. Levels lie back to back, largest first, with offsets counted from
 * the start of one buffer. Sides halve rounding down and stop at 1. The byte count of a compressed
 * image comes from the same block layout, so the two agree.
 */
#include "render/texture_levels.h"

#include <algorithm>
#include <cstring>

#include <vulkan/vulkan.h>

// Bytes in one 4 x 4 block. Other codes give 0, with which texture_block_levels would make each
// level zero bytes long.
std::uint32_t texture_block_bytes(std::uint8_t code)
{
    switch (code) {
    case kTextureCodeBc1:
        return 8;
    case kTextureCodeBc3:
    case kTextureCodeBc7:
        return 16;
    default:
        return 0;
    }
}

std::vector<TextureLevel> texture_block_levels(std::uint32_t block_bytes, std::int32_t width,
                                               std::int32_t height, std::int32_t levels)
{
    std::vector<TextureLevel> out;
    std::uint64_t offset = 0;
    for (std::int32_t i = 0; i < levels; ++i) {
        TextureLevel level;
        level.width = std::max(1, width >> i);
        level.height = std::max(1, height >> i);
        level.offset = offset;
        // Partial blocks count as whole ones: a 10 x 6 level with 8-byte blocks takes 3 x 2 x 8 =
        // 48 bytes, and a 1 x 1 level still takes a full block.
        level.bytes =
            std::uint64_t((level.width + 3) >> 2) * std::uint64_t((level.height + 3) >> 2) * block_bytes;
        offset += level.bytes;
        out.push_back(level);
    }
    return out;
}

std::int32_t texture_full_chain(std::int32_t width, std::int32_t height)
{
    // The longer side decides: 256 x 64 gives 9 levels, the last ones with the short side held at
    // 1. Sides of 0 give 1.
    std::int32_t levels = 1;
    for (std::int32_t side = std::max(width, height); side > 1; side >>= 1)
        ++levels;
    return levels;
}

std::uint64_t texture_image_bytes(const ImageRecord& image)
{
    std::uint32_t block = 0;
    switch (VkFormat(image.format)) {
    case VK_FORMAT_BC1_RGB_UNORM_BLOCK:
        block = 8;
        break;
    case VK_FORMAT_BC3_UNORM_BLOCK:
    case VK_FORMAT_BC7_UNORM_BLOCK:
        block = 16;
        break;
    default:
        break;
    }
    std::uint64_t total = 0;
    if (block != 0) {
        for (const TextureLevel& level :
             texture_block_levels(block, image.width, image.height, image.level_count))
            total += level.bytes;
        return total;
    }
    // Other formats are counted at four bytes a pixel: 4 x 4 with three levels is 64 + 16 + 4 =
    // 84.
    for (std::int32_t i = 0; i < image.level_count; ++i)
        total +=
            std::uint64_t(std::max(1, image.width >> i)) * std::uint64_t(std::max(1, image.height >> i)) * 4;
    return total;
}

// Expects both sides to be at least 1 and pixels to hold width x height x 4 bytes with no row
// padding.
std::vector<std::uint8_t> rgba_mip_chain(std::int32_t width, std::int32_t height, const std::uint8_t* pixels,
                                         std::vector<TextureLevel>& levels)
{
    levels.clear();
    std::uint64_t total = 0;
    for (std::int32_t w = width, h = height;; w = std::max(1, w >> 1), h = std::max(1, h >> 1)) {
        const std::uint64_t bytes = std::uint64_t(w) * std::uint64_t(h) * 4;
        levels.push_back(TextureLevel{w, h, total, bytes});
        total += bytes;
        if (w == 1 && h == 1)
            break;
    }
    std::vector<std::uint8_t> out(total);
    std::memcpy(out.data(), pixels, levels[0].bytes);
    // Each level is averaged from the one before it, so they must be built in this order.
    for (std::size_t k = 1; k < levels.size(); ++k) {
        const TextureLevel& last = levels[k - 1];
        const TextureLevel& next = levels[k];
        const std::uint8_t* from = out.data() + last.offset;
        std::uint8_t* to = out.data() + next.offset;
        const std::size_t row = std::size_t(last.width) * 4;
        for (std::int32_t y = 0; y < next.height; ++y) {
            // The clamp matters only when the level above is a single row or column, which is then
            // read twice, as in 4 x 1 to 2 x 1.
            const std::uint8_t* row0 = from + std::size_t(std::min(2 * y, last.height - 1)) * row;
            const std::uint8_t* row1 = from + std::size_t(std::min(2 * y + 1, last.height - 1)) * row;
            for (std::int32_t x = 0; x < next.width; ++x) {
                const std::size_t x0 = std::size_t(std::min(2 * x, last.width - 1)) * 4;
                const std::size_t x1 = std::size_t(std::min(2 * x + 1, last.width - 1)) * 4;
                for (std::size_t c = 0; c < 4; ++c) {
                    // Adding 2 before the shift rounds to nearest: 10, 10, 11, 11 sum to 42 and
                    // give 11, where plain division would give 10.
                    const unsigned sum = unsigned(row0[x0 + c]) + row0[x1 + c] + row1[x0 + c] + row1[x1 + c];
                    *to++ = std::uint8_t((sum + 2) >> 2);
                }
            }
        }
    }
    return out;
}
