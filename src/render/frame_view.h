#pragma once

#include <cstdint>

// One split-screen view of a frame: its rectangle in 640 x 480 base units and the range of
// scene records it draws.
struct FrameView {
    float rect[4] = {0.0f, 0.0f, 640.0f, 480.0f};
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};
