#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make_test_disc/disc_random.h"
#include "make_test_disc/test_disc.h"

// The font's glyph-order tables: Shift-JIS codes and, 0x11F8 bytes on, their code points.
inline constexpr std::uint32_t kTestDiscFontSjis = 0x27DE38;
inline constexpr std::uint32_t kTestDiscFontUnicode = 0x27DE38 + 0x11F8;
inline constexpr int kTestDiscFontElements = 2222;
// The font's glyphs: the code table runs on past the paired elements, each glyph a CP932
// kanji, so that every glyph event text may number reads as a character.
inline constexpr int kTestDiscFontGlyphs = 2297;
// A Shift-JIS code the font tables leave out: its characters have no Unicode.
inline constexpr std::uint16_t kTestDiscUnmappedSjis = 0x889F;
// Holds the address of the name of team -1.
inline constexpr std::uint32_t kTestDiscNoneTeam = 0x206E20;

struct TestFontPair {
    std::uint16_t sjis = 0;    // lead byte high, trail byte low
    std::uint16_t unicode = 0; // 0: the element names no glyph
};

// The font tables' elements in order: CP932 pairs, with one element of code point 0 before
// its real one and one later duplicate of an earlier code with another code point.
std::vector<TestFontPair> test_disc_font_pairs();

// A made-up Shift-JIS name: ASCII, half-width katakana and two-byte characters of the font
// tables, now and then the unmapped code.
std::string test_disc_sjis_name(DiscRandom& random);

// The font tables, the part tables, the rumble tables and the none team's name.
bool add_tables_content(TestDisc& disc, DiscRandom& random);
