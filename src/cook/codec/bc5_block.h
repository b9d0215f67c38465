#pragma once

#include <cstdint>

// BC5 blocks: two single-channel blocks, the first channel's then the second's. The two
// channels are read from pixels + offset0 and pixels + offset1, value i at i * stride.

void bc5_encode_block(std::uint8_t* dst, const std::uint8_t* pixels, int offset0, int offset1, int stride);
void bc5_encode_block_hq(std::uint8_t* dst, const std::uint8_t* pixels, int offset0, int offset1, int stride,
                         int radius, int modes);
void bc5_decode_block(const std::uint8_t* block, std::uint8_t* out, int offset0, int offset1, int stride);
