#pragma once

#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"

// A ticker box's glyph quads with the pen at 0, one for each code (that of a negative code is
// never queued), and the codes' advances, kept with what they were made from: the codes, the
// colour, the blend, the row and the Ui's overlay and view. The font is read once for the run.
struct TickerGlyphs {
    bool valid = false;
    std::vector<std::int16_t> codes;
    std::uint32_t colour = 0;
    std::int32_t blend = 0;
    std::int32_t y = 0;
    bool overlay = false;
    std::int32_t view = -1;
    std::int32_t width = 0; // the codes' width up to the first -1
    std::vector<SpriteQuad> quads;
    std::vector<std::int32_t> advances;
};
