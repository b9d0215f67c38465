#pragma once

#include <cstdint>

// One sprite row of a layout table: seven 32-bit words, the rows of a table stored one
// after the other so drawing can walk on from a row to the first negative sprite.
struct LayoutSprite {
    std::int32_t sprite = -1; // image id; a negative one ends a sprite list
    float x = 0.0f;           // left edge, or centre with flag 8
    float y = 0.0f;
    std::int32_t blend = 0;  // draw layer
    std::uint32_t color = 0; // 0xAARRGGBB
    float z = 0.0f;          // drawn as alpha
    std::uint32_t flags = 0;
};
static_assert(sizeof(LayoutSprite) == 28);
