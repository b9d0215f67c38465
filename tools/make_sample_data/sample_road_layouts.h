#pragma once

#include <string>

// ui/layouts/name_entry.sexp: the letter grid (page 0 the sample font's digits then capitals,
// page 1 the capitals then the digits, pages 2 and 3 empty), the layout numbers that place
// the three cursors and the four targets' titles, one backdrop sprite row, the three help
// lines and the three empty-name messages, in the sample font's letters.
std::string name_entry_layout_text();
inline constexpr int kSampleNameEntryTables = 5;
inline constexpr int kSampleNameEntryCells = 360;
// The layout numbers' steps between grid columns and rows, and between the name's letters.
inline constexpr int kSampleNameEntryColumnStep = 24;
inline constexpr int kSampleNameEntryRowStep = 22;
inline constexpr int kSampleNameEntryLetterStep = 18;

// ui/layouts/font.sexp: four number fonts of 16 glyphs and two rows past them; each font's
// digits are the label digit pictures (ids kSampleDigitImages + digit, 8 pixels wide), its
// signs have no picture.
std::string font_layout_text();
inline constexpr int kSampleFontLayoutTables = 1;
inline constexpr int kSampleNumberFontRows = 66;
inline constexpr int kSampleDigitImages = 3734;

// ui/layouts/club_wired.sexp: the item label's place, the six labels, the drum's, lit and
// header pictures of each item, the header's place and one fixed backdrop sprite.
std::string club_layout_text();
inline constexpr int kSampleClubTables = 6;
// The club's drum pictures, item by item; lit pictures and headers follow at +6 and +12.
inline constexpr int kSampleClubDrum = 2130;
inline constexpr int kSampleClubBackdrop = 2148;

// The road screens' own pictures, by the global texture numbers they draw (their fixed sprites
// and those their layouts name): flat pictures whose colour comes from the id
// (flat_image_colour).
struct SampleFlatImage {
    int id;
    int width;
    int height;
};
inline constexpr SampleFlatImage kSampleRoadImages[] = {
    // The name entry.
    {2088, 200, 24},
    {3129, 16, 16},
    {3131, 16, 16},
    {3130, 16, 16},
    {3153, 16, 16},
    {3125, 16, 16},
    {3126, 16, 16},
    {3138, 16, 16},
    {2098, 400, 150},
    {2099, 400, 40},
    {2100, 60, 40},
    {2094, 180, 40},
    {2089, 20, 20},
    {2090, 90, 30},
    {2091, 18, 4},
    {2095, 80, 16},
    {2096, 80, 16},
    {2097, 80, 16},
    {2101, 640, 64},
    // The club: six drum pictures, six lit ones, six headers and the backdrop.
    {2130, 120, 60},
    {2131, 120, 60},
    {2132, 120, 60},
    {2133, 120, 60},
    {2134, 120, 60},
    {2135, 120, 60},
    {2136, 120, 60},
    {2137, 120, 60},
    {2138, 120, 60},
    {2139, 120, 60},
    {2140, 120, 60},
    {2141, 120, 60},
    {2142, 200, 30},
    {2143, 200, 30},
    {2144, 200, 30},
    {2145, 200, 30},
    {2146, 200, 30},
    {2147, 200, 30},
    {2148, 640, 40},
};

// A flat picture's colour: one of sixteen far apart, picked by the id, so that a capture
// tells neighbouring ids apart.
struct FlatColour {
    unsigned char r, g, b;
};
FlatColour flat_image_colour(int id);
