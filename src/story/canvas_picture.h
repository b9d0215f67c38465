#pragma once

#include <cstdint>
#include <vector>

// One picture file as the canvas samples it: packed RGBA rows; empty when its load failed.
struct CanvasPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};
