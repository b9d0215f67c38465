#include "cook/codec/bc3_block.h"

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc4_block.h"

void bc3_encode_block(std::uint32_t level, std::uint8_t* dst, const std::uint8_t* pixels)
{
    bc4_encode_block(dst, pixels + 3, 4);
    bc1_encode_block(level, dst + 8, pixels, false, false, nullptr);
}

void bc3_encode_block_flags(std::uint8_t* dst, const std::uint8_t* pixels, std::uint32_t flags,
                            int orderings4)
{
    bc4_encode_block(dst, pixels + 3, 4);
    bc1_encode_block_flags(dst + 8, pixels, flags & ~(kBc1BlackForDark | kBc1ThreeColor), orderings4, 1,
                           nullptr);
}

void bc3_encode_block_hq(std::uint32_t level, std::uint8_t* dst, const std::uint8_t* pixels, int radius,
                         int modes)
{
    bc4_encode_block_hq(dst, pixels + 3, 4, radius, modes, nullptr);
    bc1_encode_block(level, dst + 8, pixels, false, false, nullptr);
}

bool bc3_decode_block(const std::uint8_t* block, std::uint8_t* pixels_out, int flavour)
{
    const bool three_color = bc1_decode_block(block + 8, pixels_out, true, flavour);
    bc4_decode_block(block, pixels_out + 3, 4);
    return !three_color;
}
