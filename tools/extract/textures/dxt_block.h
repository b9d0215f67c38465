#pragma once

#include <cstdint>

namespace extract {

inline constexpr std::uint32_t kDxt1BlockBytes = 8;
inline constexpr std::uint32_t kDxt5BlockBytes = 16;

// One 4x4 block as 16 RGBA pixels (64 bytes, row-major). 5:6:5 colours widen by truncating
// division (r5 x 255 / 31), and the in-between entries truncate too: the disc's own decode,
// not the bit replication the cook's encoder assumes.

// A DXT1 block with c0 <= c1 (equal too) has three colours and a transparent black fourth.
void decode_dxt1_block(const std::uint8_t* block, std::uint8_t* pixels);

// A DXT5 block: alpha half first, then a colour half that always has four colours.
void decode_dxt5_block(const std::uint8_t* block, std::uint8_t* pixels);

} // namespace extract
