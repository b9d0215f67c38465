#pragma once

#include <array>
#include <cstdint>

// The images of one portrait: the base picture, three mouth frames and a blink overlay
// drawn over it, with where each of those sits relative to the base.
struct PortraitSprite {
    std::int32_t base = -1;
    std::array<std::int32_t, 3> phase{};
    std::int32_t overlay = -1;
    std::array<std::int32_t, 6> phase_offset{}; // three x, y pairs
    std::array<std::int32_t, 2> overlay_offset{};
};
