#pragma once

#include <cstdint>
#include <span>

namespace extract {

// A sprite that the game's code draws itself, with no layout table naming it.
struct CodeSpriteUse {
    std::int32_t sprite;
    const char* screen;
    const char* function;
};

// A texture set that the game's code loads, and where (the screen may be empty).
struct CodeSetLoad {
    std::int32_t asset;
    const char* screen;
    const char* function;
};

// Sorted by sprite id.
std::span<const CodeSpriteUse> code_sprite_uses();
// Sorted by asset number.
std::span<const CodeSetLoad> code_set_loads();

} // namespace extract
