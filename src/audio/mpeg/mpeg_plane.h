#pragma once

#include <cstdint>

// One 8-bit plane of a frame; rows follow each other without gaps (stride = width).
struct MpegPlane {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t* data = nullptr;
};
