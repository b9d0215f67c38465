#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace extract {

// The largest side a system picture may have: far past any the game shows, small enough that
// a damaged header can't ask for more than 64 MiB of pixels.
inline constexpr std::int64_t kSystemPictureMostSide = 4096;

// One system picture as packed RGBA rows, top to bottom.
struct SystemPicture {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// True when the name ends in ".tga" in lower case; every other name is read as a BMP.
bool is_tga_name(std::string_view name);

// Decodes one file of the system picture folder, TGA or BMP by its name. On failure the
// picture is left as it was and error holds SDL's text, or the reason a picture's header was
// refused (a side past kSystemPictureMostSide, rows past the file's end).
bool convert_system_picture(std::string_view name, std::span<const std::uint8_t> bytes,
                            SystemPicture& picture, std::string& error);

} // namespace extract
