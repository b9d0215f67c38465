#pragma once

#include "cook/readers/cook_image.h"

#include <cstdint>
#include <string>

// The cook's largest texture side, and the most bytes one picture file may hold.
inline constexpr std::uint32_t kPictureSideMax = 8192;
inline constexpr std::uint64_t kPictureBytesMax = 256ull << 20;

// Loads a PNG picture file as RGBA. Only a regular file is read, and its header is checked
// before decoding: other content, or more than kPictureSideMax pixels a side, is refused.
// On failure the error is "can't load <path>: <reason>" and out is left as it was. Safe to
// call from several threads at once.
bool load_picture(const std::string& path, CookImage& out, std::string& error);
