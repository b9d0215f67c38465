#pragma once

#include "cook/readers/cut_glyph.h"

#include <map>

// The letters cut for one font by character code, its baseline and the advance of a
// character without a glyph.
struct CutFont {
    std::map<unsigned char, CutGlyph> glyphs;
    int baseline = 0;
    int space = 0;
};
