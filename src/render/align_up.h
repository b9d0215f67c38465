#pragma once

#include <cstdint>

// value rounded up to a multiple of alignment (0: unchanged), for uniform and buffer offsets.
inline std::uint64_t align_up(std::uint64_t value, std::uint64_t alignment)
{
    return alignment == 0 ? value : (value + alignment - 1) / alignment * alignment;
}
