#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The game font's description: which glyph draws each character and how glyphs sit in
// their cells. left and advance always have one entry per glyph index read.
struct FontAtlas {
    std::map<std::uint32_t, std::int32_t> glyphs; // code point to glyph index, first definition wins
    std::vector<std::uint8_t> left;               // texels from the cell's left edge
    std::vector<std::uint8_t> advance;            // how far the pen moves after the glyph
    std::int32_t width = 512;
    std::int32_t height = 2048;
    std::int32_t cell = 18;
    std::int32_t per_row = 28;
};

// Advance of a glyph entry that no glyph form defined.
inline constexpr std::uint8_t kFontUndefinedAdvance = 18;
// Highest glyph index read; the text codes keep 16 bits, so higher ones could not be drawn.
inline constexpr std::int64_t kFontMaxGlyph = 0xFFFF;

// Reads data_folder + "/text/font.sexp" (straight from the folder, never a pack) into a
// freshly made atlas. Errors: the s-expression loader's texts, or "no glyphs in " + path
// when the file defines no glyph (the atlas form, if any, is applied all the same).
bool read_font_atlas(FontAtlas& font, const std::string& data_folder, std::string& error);
