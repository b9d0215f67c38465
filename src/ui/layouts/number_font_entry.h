#pragma once

#include <cstdint>

// One glyph of a number font: its image id and how far the pen moves after it.
struct NumberFontEntry {
    std::int32_t sprite = -1;
    std::int32_t advance = 0;
};
