#pragma once

#include <cstdint>
#include <vector>

// One run of game-font glyph codes a screen drew this frame.
struct TextDraw {
    std::vector<std::uint16_t> codes;
    float x = 0.0f;
    float y = 0.0f;
    std::int32_t font = 0;
    std::int32_t size = 18;
    std::int32_t pitch = 18;
    std::uint32_t colour = 0xFFFFFFFFu;
    std::int32_t layer = 0;
};
