#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace extract {

// One loose picture of the system folder as packed RGBA rows, top row first.
struct StandardPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// An uncompressed true-colour TGA (type 2) of 8, 24 or 32 bits a pixel; 8-bit pixels are
// taken as grey. False, the picture untouched, for anything else or too few bytes.
bool read_standard_tga(std::span<const std::uint8_t> bytes, StandardPicture& picture);

// An uncompressed BMP (BI_RGB, bottom-up) of 8, 24 or 32 bits a pixel; the fourth byte of a
// 32-bit pixel is its alpha. False, the picture untouched, for anything else.
bool read_standard_bmp(std::span<const std::uint8_t> bytes, StandardPicture& picture);

// The TGA reader for a name ending exactly in ".tga" (after its last dot), else the BMP one.
bool read_standard_picture(std::string_view file_name, std::span<const std::uint8_t> bytes,
                           StandardPicture& picture);

} // namespace extract
