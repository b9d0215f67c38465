#pragma once

#include <cstdint>

// Red, green, blue, alpha; read as one little-endian word it is 0xAABBGGRR.
struct PageColour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const PageColour&, const PageColour&) = default;
};
