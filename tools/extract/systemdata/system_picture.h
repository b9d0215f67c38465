#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

// One system picture as packed RGBA rows, top to bottom.
struct SystemPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// True when the name ends in ".tga" in lower case; every other name is read as a BMP.
bool is_tga_name(std::string_view name);

// Decodes one file of the system picture folder, TGA or BMP by its name. On failure the
// picture is left as it was and error holds SDL's text.
bool convert_system_picture(std::string_view name, std::span<const std::uint8_t> bytes,
                            SystemPicture& picture, std::string& error);

} // namespace extract
