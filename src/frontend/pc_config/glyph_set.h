#pragma once

#include <cstdint>
#include <map>

#include "frontend/pc_config/glyph.h"

// One font of the PC screens: its letters, the common baseline (rows below the line's
// top) and the advance of a character it cannot show.
struct GlyphSet {
    std::map<std::int8_t, Glyph> glyphs;
    std::int32_t baseline = 0;
    std::int32_t space = 0;
};
