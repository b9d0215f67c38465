#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sample font: a blank cell, the ten digits and the 26 letters in their full-width
// forms, glyphs 0 to 36, in 18-pixel cells 28 to a row, at the top of a sheet as large as
// the program takes every font sheet to be (glyphs are cut from it by those sizes).
inline constexpr int kSampleFontWidth = 512;
inline constexpr int kSampleFontHeight = 2048;
inline constexpr int kSampleFontGlyphs = 37;

// text/font.png: white boxes of made-up bars, one per glyph cell, on a clear ground.
std::vector<std::uint8_t> font_picture();
// text/font.sexp: the atlas line and one glyph line per glyph.
std::string font_map_text();
// The UTF-8 text of the sample font's glyph.
std::string font_glyph_text(int glyph);
// The full-width UTF-8 form of an ASCII text: spaces, digits and capitals become the sample
// font's letters, anything else stays as it is.
std::string full_width_text(const char* ascii);

// text/talk.sexp: two made-up talk lines, the first with furigana, and the two pages of
// talk_30.
std::string talk_lines_text();
inline constexpr int kSampleTalkLines = 4;
// text/bark.sexp: the one line of bark_0c.
std::string bark_lines_text();
inline constexpr int kSampleBarkLines = 1;
// text/strings.sexp: the pilot's default name and the schedule's help line ending, under
// their keys.
std::string strings_text();
inline constexpr int kSampleStrings = 2;

// The talk state the sample's one event trigger plays, and its actors (yuki and roy).
inline constexpr int kSampleTalkState = 0x30;
inline constexpr int kSampleTalkActors[2] = {0, 1};
// scripts/talk_30.sexp: the cast's two portraits over two pages of text.
std::string talk_scripts_text();
// scripts/bark.sexp: bark_0c, without a state, shows one sheet image and a line.
std::string bark_scripts_text();
inline constexpr int kSampleBarkSprite = 40;
