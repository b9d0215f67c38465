#pragma once

#include <array>
#include <cstdint>

// Where one picture of the menus and talks sits: its texture, the set that supplies it
// and its texel rectangle on that sheet.
struct SheetImage {
    std::int32_t slot = -1;                 // texture index holding the picture; -1 none
    std::int32_t asset = -1;                // texture set supplying it; -1 none
    std::array<float, 4> rect{};            // left, top, right, bottom
    std::array<float, 2> sheet{1.0f, 1.0f}; // the sheet's width and height in rect's texels
};
