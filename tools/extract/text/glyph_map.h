#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct XbeImage;

namespace extract {

// The game font has this many glyphs; event text numbers them, table text names them by
// their Shift-JIS code.
inline constexpr std::int32_t font_glyph_count = 2297;

struct Glyph {
    std::uint16_t sjis = 0; // lead byte in the high half
    std::string text;       // its character, UTF-8
    bool cp932 = false;     // the character came from CP932, not from the font's own table
    std::int32_t left = 0;
    std::int32_t advance = 18;
};

struct GlyphMap {
    std::vector<Glyph> glyphs;                               // glyph order
    std::unordered_map<std::uint16_t, std::int32_t> by_sjis; // code to its lowest glyph
    std::int32_t named_count = 0;                            // leading glyphs named by the font's table
    std::vector<std::uint32_t> disagreeing;                  // named glyphs CP932 reads otherwise, ascending
};

// Builds the map from the font's tables in the executable (the map is replaced whole).
// Fails when the code table is in no section or a glyph past the named ones has no
// character; on false error says which.
bool build_glyph_map(const XbeImage& xbe, GlyphMap& map, std::string& error);

} // namespace extract
