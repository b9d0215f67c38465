#pragma once

#include <cstdint>
#include <iterator>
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
// The strings the road's screens find by key: the area select's two help texts, the job
// map's free team and "any" rule, the hangar's exit card help from the area select and from
// the keep screen, the records' help and the missing pad's two lines.
struct SampleKeyString {
    const char* key;
    const char* text;
};
inline constexpr SampleKeyString kSampleKeyStrings[] = {
    {"str.17ace8", "PICK AN ENTRANT"},
    {"str.17ac38", "THE RULES"},
    {"str.17bd40", "FREE"},
    {"str.17bd28", "ANY"},
    {"str.17dbb8", "BACK TO THE JOBS"},
    {"str.17db28", "BACK TO KEEP"},
    {"str.19c608", "RECORDS"},
    {"str.25b358", "PAD "},
    {"str.25b278", "PAUSED"},
};
// The texts found by the word that points at them: the area select's four slot help lines, its
// six job items' and the map line.
struct SampleMessageString {
    unsigned id;
    const char* text;
};
inline constexpr SampleMessageString kSampleMessageStrings[] = {
    {0x1DAAFC, "SLOT 1"},   {0x1DAB00, "SLOT 2"}, {0x1DAB04, "SLOT 3"},      {0x1DAB08, "SLOT 4"},
    {0x1DAB0C, "ENTER"},    {0x1DAB10, "RENTAL"}, {0x1DAB14, "HANGAR"},      {0x1DAB18, "SHOPS"},
    {0x1DAB1C, "SCHEDULE"}, {0x1DAB20, "BACK"},   {0x1DAB24, "PICK A GATE"},
};
inline constexpr int kSampleStrings =
    2 + int(std::size(kSampleKeyStrings)) + int(std::size(kSampleMessageStrings));

// The talk state the sample's one event trigger plays, and its actors (yuki and roy).
inline constexpr int kSampleTalkState = 0x30;
inline constexpr int kSampleTalkActors[2] = {0, 1};
// scripts/talk_30.sexp: the cast's two portraits over two pages of text.
std::string talk_scripts_text();
// scripts/bark.sexp: bark_0c, without a state, shows one sheet image and a line.
std::string bark_scripts_text();
inline constexpr int kSampleBarkSprite = 40;
