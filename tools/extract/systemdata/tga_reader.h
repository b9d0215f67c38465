#pragma once

#include <cstdint>
#include <span>

#include "extract/systemdata/owned_surface.h"

namespace extract {

// An uncompressed true-colour TGA (image type 2, 24 or 32 bits a pixel) as an RGBA32 surface
// with its top row first. Anything else gives no surface and SDL's error text "not an
// uncompressed true-colour TGA".
OwnedSurface read_tga_surface(std::span<const std::uint8_t> bytes);

} // namespace extract
