#pragma once

#include <array>
#include <cstdint>

// One of the four textures a draw samples: its id (below 0 the renderer's own images) and how.
struct TextureSlotKey {
    std::int32_t texture = 0;
    std::uint8_t address_u = 0; // 1 repeat, 2 mirrored repeat, any other clamp to edge
    std::uint8_t address_v = 0;
    std::uint8_t nearest = 0; // 0 linear, 1 nearest
};

// Bindings 0 to 3 of a texture set.
using TextureSetKey = std::array<TextureSlotKey, 4>;
