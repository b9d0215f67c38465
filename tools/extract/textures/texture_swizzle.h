#pragma once

#include <cstdint>

namespace extract {

// The bits of a swizzled texel number that belong to x and to y: the bits of x and y
// interleave, x taking the lower of each pair, and the longer side keeps the bits the
// shorter one has run out of.
struct SwizzleMasks {
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

SwizzleMasks swizzle_masks(std::int32_t width, std::int32_t height);

// The next coordinate's part of the texel number: counting within the mask's bits.
inline std::uint32_t swizzle_step(std::uint32_t part, std::uint32_t mask)
{
    return (part - mask) & mask;
}

} // namespace extract
