#pragma once

#include <cstdint>
#include <vector>

#include "render/image_record.h"

// Where one mip level lies in a texture's bytes.
struct TextureLevel {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint64_t offset = 0;
    std::uint64_t bytes = 0;
};

// The format codes of block-compressed textures: BC1, BC3, BC7.
inline constexpr std::uint8_t kTextureCodeBc1 = 0;
inline constexpr std::uint8_t kTextureCodeBc3 = 1;
inline constexpr std::uint8_t kTextureCodeBc7 = 2;

// Bytes per 4x4 block of a code; 0 for a code outside the three.
std::uint32_t texture_block_bytes(std::uint8_t code);
// The levels of a block-compressed image, back to back: level i is max(1, side >> i) texels a
// side, rounded up to whole blocks.
std::vector<TextureLevel> texture_block_levels(std::uint32_t block_bytes, std::int32_t width,
                                               std::int32_t height, std::int32_t levels);
// How many levels the full chain of a width x height image has (down to 1 x 1).
std::int32_t texture_full_chain(std::int32_t width, std::int32_t height);
// The bytes an image's levels take in its format (RGBA8, BC1, BC3 or BC7; others as RGBA8).
std::uint64_t texture_image_bytes(const ImageRecord& image);

// RGBA8 levels down to 1 x 1, level 0 a copy of the pixels: each texel of the next level is
// the sum of a 2 x 2 square of the last (columns and rows clamped to its edge) plus 2, over 4.
std::vector<std::uint8_t> rgba_mip_chain(std::int32_t width, std::int32_t height, const std::uint8_t* pixels,
                                         std::vector<TextureLevel>& levels);
