#pragma once

#include <cstdint>

// The BC7 format's own tables: which subset each pixel of a partition belongs to, the
// anchor pixels of the second and third subsets, and the interpolation weights of 2-, 3-
// and 4-bit indices.
extern const std::uint8_t kBc7Partitions2[64][16];
extern const std::uint8_t kBc7Partitions3[64][16];
extern const std::uint8_t kBc7Anchor2[64];
extern const std::uint8_t kBc7Anchor3Second[64];
extern const std::uint8_t kBc7Anchor3Third[64];

inline constexpr int kBc7Weights2[4] = {0, 21, 43, 64};
inline constexpr int kBc7Weights3[8] = {0, 9, 18, 27, 37, 46, 55, 64};
inline constexpr int kBc7Weights4[16] = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};
