#pragma once

#include <cstdint>

namespace extract {

// The key-framed curves of motion sets and of the executable's scene tracks share one
// encoding: a 16-bit header whose top three bits are the kind and the rest the key count.
inline constexpr std::uint16_t kCurveKindMask = 0xE000;
inline constexpr std::uint16_t kCurveCountMask = 0x1FFF;

// How many float values a curve of the kind and key count holds in the value run.
constexpr std::uint32_t curve_value_count(std::uint32_t kind, std::uint32_t n)
{
    switch (kind) {
    case 0x0000:
        return n != 0 ? 1 : 0;
    case 0x2000:
    case 0x4000:
    case 0x6000:
        return n + 1;
    case 0x8000:
    case 0xA000:
        return 2 * n + 1;
    case 0xC000:
        return 3 * n + 1;
    default: // 0xE000, the only kind left under the mask
        return 2 * n + 2;
    }
}

} // namespace extract
