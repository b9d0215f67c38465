#include "cook/codec/bc5_block.h"

#include "cook/codec/bc4_block.h"

void bc5_encode_block(std::uint8_t* dst, const std::uint8_t* pixels, int offset0, int offset1, int stride)
{
    bc4_encode_block(dst, pixels + offset0, stride);
    bc4_encode_block(dst + 8, pixels + offset1, stride);
}

void bc5_encode_block_hq(std::uint8_t* dst, const std::uint8_t* pixels, int offset0, int offset1, int stride,
                         int radius, int modes)
{
    bc4_encode_block_hq(dst, pixels + offset0, stride, radius, modes, nullptr);
    bc4_encode_block_hq(dst + 8, pixels + offset1, stride, radius, modes, nullptr);
}

void bc5_decode_block(const std::uint8_t* block, std::uint8_t* out, int offset0, int offset1, int stride)
{
    bc4_decode_block(block, out + offset0, stride);
    bc4_decode_block(block + 8, out + offset1, stride);
}
