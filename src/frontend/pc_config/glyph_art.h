#pragma once

#include <cstdint>
#include <map>

#include "frontend/pc_config/glyph_set.h"

// The PC screens' letters from the art manifest, loaded once per run on first use.
struct GlyphArt {
    bool loaded = false;
    GlyphSet thin;   // label text
    GlyphSet button; // button plates
    // A button letter's picture to the one used instead while the button is lit.
    std::map<std::int32_t, std::int32_t> lit;
};
