#pragma once

#include <cstdint>
#include <vector>

// A picture as the cook reads it: rows packed, R, G, B, A bytes per pixel.
struct CookImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};
