#pragma once

#include <cstdint>

// One letter cut from a picture: columns x0 to x1 (exclusive) of a global texture, its
// baseline at `row` from the picture's top, rows 0 to height - 1 used.
struct Glyph {
    std::int32_t texture = 0;
    std::int32_t x0 = 0;
    std::int32_t x1 = 0;
    std::int32_t row = 0;
    std::int32_t height = 0;

    friend bool operator==(const Glyph&, const Glyph&) = default;
};
