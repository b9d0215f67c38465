#pragma once

#include <string>

#include "setup/extract_run.h"

namespace extract {

struct GlyphMap;

// Writes text/font.png (the first picture of the font texture set) and text/font.sexp (where
// each glyph sits, its pair, character and widths) into text_dir and adds the font entry.
// Prints its reason on failure (none when font.sexp can't be written).
bool write_font_atlas(const GameDisc& disc, const GlyphMap& map, const std::string& text_dir,
                      FamilyManifest& manifest);

} // namespace extract
