#pragma once

#include <cstdint>

// Single-channel (BC4-layout) blocks: two 8-bit endpoints and 16 three-bit codes. The
// 16 values of a block are read from or written to base + i * stride, row-major.

// Modes of bc4_encode_block_hq.
inline constexpr int kBc4EightValues = 0x1;
inline constexpr int kBc4SixValues = 0x2;

// Fast block: endpoint0 the maximum, endpoint1 the minimum, codes by buckets.
void bc4_encode_block(std::uint8_t* dst, const std::uint8_t* src, int stride);

// Exhaustive block over endpoints within radius of the minimum and maximum, in the
// eight-value and/or six-value forms; fixed_codes is null or 16 codes every candidate
// must use. Returns the squared error, or the largest value when no candidate was taken
// (no mode bit set), in which case dst is not written.
std::uint32_t bc4_encode_block_hq(std::uint8_t* dst, const std::uint8_t* src, int stride, int radius,
                                  int modes, const std::uint8_t* fixed_codes);

void bc4_decode_block(const std::uint8_t* block, std::uint8_t* out, int stride);

// The eight values of the palette of endpoints e0 and e1.
void bc4_palette(int e0, int e1, int out[8]);
