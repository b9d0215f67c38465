/*
 * Shares out bit positions, lowest first, between the x and y of a swizzled texel.
 */
#include "extract/textures/texture_swizzle.h"

#include <algorithm>

namespace extract {

SwizzleMasks swizzle_masks(std::int32_t width, std::int32_t height)
{
    SwizzleMasks masks;
    std::uint64_t bit = 1;
    const std::int64_t longest = std::max(width, height);
    // For 8x2, x gets bits 0, 2 and 3 (0xD) and y gets bit 1 (0x2).
    for (std::int64_t i = 1; i < longest; i *= 2) {
        if (i < width) {
            masks.x |= static_cast<std::uint32_t>(bit);
            bit <<= 1;
        }
        if (i < height) {
            masks.y |= static_cast<std::uint32_t>(bit);
            bit <<= 1;
        }
    }
    return masks;
}

} // namespace extract
