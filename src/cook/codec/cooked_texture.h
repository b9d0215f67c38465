#pragma once

#include <cstdint>
#include <vector>

// One cooked texture: its block format (1 BC1, 2 BC3, 3 BC7), level 0's size, the level
// count and the blocks of every level, level 0 first.
struct CookedTexture {
    std::int32_t format = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t levels = 0;
    std::vector<std::uint8_t> data;
};

inline constexpr std::int32_t kCookedBc1 = 1;
inline constexpr std::int32_t kCookedBc3 = 2;
inline constexpr std::int32_t kCookedBc7 = 3;
