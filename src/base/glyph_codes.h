#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

// Glyph code of a line break.
constexpr std::int16_t kGlyphLineBreak = -2;
// End code of a glyph-code text.
constexpr std::int16_t kGlyphEnd = -1;

// A UTF-8 text as the font's glyph codes through glyphs (code point to glyph code),
// without trailing end codes. Characters the map lacks give glyph 0.
std::vector<std::int16_t> glyph_codes(const std::map<std::uint32_t, std::int32_t>& glyphs,
                                      std::string_view text);
