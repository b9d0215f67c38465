#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace extract {

// One decoded disc texture: its level-0 pixels as RGBA rows, top to bottom.
struct TexturePicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t levels = 0; // mip levels the disc declares; only level 0 is decoded
    std::string format;      // "DXT1", "DXT5", "A8R8G8B8" or "P8"
    std::vector<std::uint8_t> rgba;
};

} // namespace extract
