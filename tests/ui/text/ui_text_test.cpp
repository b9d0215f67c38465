/*
 * Checks how glyph codes become sprites, how their width is measured and how they are read from
 * fixed-length fields. Codes from 0 up are glyphs in a sheet of 18-pixel cells, 28 to a row.
 * Negative codes steer the text: -1 ends it, -2 breaks the line, -18 and -10 set colours and -9
 * returns to the caller's colour. The drawing tests call ui_draw_text on a fresh Ui and compare
 * its draw list quad by quad.
 */
#include "ui/text/ui_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/text/ui_glyph_codes.h"
#include "ui/ui.h"

namespace {

using Codes = std::vector<std::int16_t>;

// A font of four glyphs: advances 10, 12, 14, 16 and left offsets 1, 2, 3, 4.
Ui text_ui()
{
    // All the values differ, so a lookup with the wrong index shows up in the expected edges.
    // Codes from 4 up lie past both tables.
    Ui ui;
    ui.font.advance = {10, 12, 14, 16};
    ui.font.left = {1, 2, 3, 4};
    return ui;
}

struct TextCase {
    const char* name;
    Codes codes;
    // The size of a cell on screen, against 18 in the sheet: 36 doubles a glyph, 13 narrows it.
    std::int32_t w;
    std::int32_t h;
    // Counts codes and not glyphs, so colours and talk codes use it up as well.
    std::int32_t max_codes;
    std::uint32_t flags;
    // Expected glyph sprites: x, y, source left and right, colour.
    struct Glyph {
        float x;
        float y;
        // Left is the cell's start plus the glyph's offset, and right adds its advance: code 1
        // gives 18 + 2 = 20 and 20 + 12 = 32.
        float src_x0;
        float src_x1;
        std::uint32_t colour;
    };
    std::vector<Glyph> glyphs;
    // The flags expected on the quad. 0x10 goes with a size other than 18 by 18, and of the
    // caller's flags only 0x6020 gets through.
    std::uint32_t sprite_flags;
};

TEST(UiText, DrawsGlyphCodesByTheTable)
{
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    constexpr std::uint32_t kFirst = 0xFF256584u; // code -18
    constexpr std::uint32_t kLast = 0xFF66EEEEu;  // code -10
    // In the truncated case the pen moves by 12 * 13 / 18 = 8.67 cut to 8, so the second glyph
    // stands at 108, while the quad itself keeps the fractional width. In the case past the
    // tables, code 100 is 3 * 28 + 16 and so takes column 16.
    const std::vector<TextCase> cases = {
        {"two glyphs, then the end",
         {1, 2, -1, 3},
         18,
         18,
         46,
         0,
         {{100, 50, 18 + 2, 18 + 2 + 12, kWhite}, {112, 50, 36 + 3, 36 + 3 + 14, kWhite}},
         0},
        {"max 3: g1, a colour, g2, the break, stop",
         {1, -18, 2, -2, 3},
         18,
         18,
         3,
         0,
         {{100, 50, 20, 32, kWhite}, {112, 50, 39, 53, kFirst}},
         0},
        {"the break by h, back to x",
         {1, -2, 2},
         36,
         36,
         46,
         0,
         {{100, 50, 20, 32, kWhite}, {100, 86, 39, 53, kWhite}},
         0x10},
        {"doubled: the pen steps twice the advance",
         {1, 2},
         36,
         36,
         46,
         0,
         {{100, 50, 20, 32, kWhite}, {124, 50, 39, 53, kWhite}},
         0x10},
        {"advance times scale truncated",
         {1, 2},
         13,
         18,
         46,
         0,
         {{100, 50, 20, 32, kWhite}, {108, 50, 39, 53, kWhite}},
         0x10},
        {"past the tables: offset 0, advance 18",
         {100, 0},
         18,
         18,
         46,
         0,
         {{100, 50, 16 * 18, 17 * 18, kWhite}, {118, 50, 1, 11, kWhite}},
         0},
        {"colour -10, then -9 back to the caller's",
         {-10, 0, -9, 0},
         18,
         18,
         46,
         0,
         {{100, 50, 1, 11, kLast}, {110, 50, 1, 11, kWhite}},
         0},
        {"talk codes draw nothing and don't move",
         {0, -5, -3, -19, 0},
         18,
         18,
         46,
         0,
         {{100, 50, 1, 11, kWhite}, {110, 50, 1, 11, kWhite}},
         0},
        {"talk codes count against max", {0, -5, 0}, 18, 18, 2, 0, {{100, 50, 1, 11, kWhite}}, 0},
        {"only the pulse and blink flags pass",
         {0},
         18,
         18,
         46,
         0xFFFFFFFFu,
         {{100, 50, 1, 11, kWhite}},
         0x6020},
        {"max 0 draws nothing", {0, 1}, 18, 18, 0, 0, {}, 0},
        {"empty", {}, 18, 18, 46, 0, {}, 0},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ui ui = text_ui();
        ui_draw_text(ui, c.codes, 100, 50, 3, c.w, c.h, kWhite, c.max_codes, c.flags);
        // Stops here on a wrong count, as the loop below indexes both lists together.
        ASSERT_EQ(ui.draw_list.size(), c.glyphs.size());
        for (std::size_t i = 0; i < c.glyphs.size(); ++i) {
            SCOPED_TRACE(i);
            const SpriteQuad& q = ui.draw_list[i];
            const TextCase::Glyph& g = c.glyphs[i];
            EXPECT_EQ(q.key, kGlyphFontKey);
            EXPECT_EQ(q.x, g.x);
            EXPECT_EQ(q.y, g.y);
            EXPECT_EQ(q.src_x0, g.src_x0);
            EXPECT_EQ(q.src_x1, g.src_x1);
            EXPECT_EQ(q.src_y1 - q.src_y0, 18.0f);
            EXPECT_FLOAT_EQ(q.w, (g.src_x1 - g.src_x0) * float(c.w) / 18.0f);
            EXPECT_FLOAT_EQ(q.h, float(c.h));
            EXPECT_EQ(q.sheet_w, 512.0f);
            EXPECT_EQ(q.sheet_h, 2048.0f);
            // The layer passed in is 3 and the blend is 257 plus that; the next test draws on
            // layer 0 and gets 257.
            EXPECT_EQ(q.blend, 260);
            EXPECT_EQ(q.color, g.colour);
            EXPECT_EQ(q.flags, c.sprite_flags);
        }
    }
}

TEST(UiText, GlyphCellsFollowTheRowsOfTwentyEight)
{
    Ui ui;
    // Code 29 is 28 + 1, so row 1 and column 1, with its source at (18, 18). The second code, 111,
    // is the last column of row 3, at (486, 54). This font has no tables, so no offset is added.
    ui_draw_text(ui, Codes{29, 28 * 3 + 27}, 0, 0, 0, 18, 18, 0xFFFFFFFFu, 46, 0);
    ASSERT_EQ(ui.draw_list.size(), 2u);
    EXPECT_EQ(ui.draw_list[0].src_x0, 18.0f);
    EXPECT_EQ(ui.draw_list[0].src_y0, 18.0f);
    EXPECT_EQ(ui.draw_list[1].src_x0, 27.0f * 18.0f);
    EXPECT_EQ(ui.draw_list[1].src_y0, 54.0f);
    EXPECT_EQ(ui.draw_list[1].blend, 257);
}

TEST(UiText, WidthCountsEveryCodeUpToTheEnd)
{
    const Ui ui = text_ui();
    // Width treats control codes unlike drawing does: any negative code but -1 adds the default
    // 18, though it would draw nothing. So -18 and 3 give 18 + 16 = 34.
    const struct {
        Codes codes;
        std::int32_t width;
    } cases[] = {
        {{1, 2, -1, 3}, 12 + 14},
        {{-18, 3}, 18 + 16},
        {{-2, -9, -5}, 3 * 18},
        {{0, 100}, 10 + 18},
        {{}, 0},
        {{-1, 1}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_codes_width(ui, c.codes), c.width);
}

TEST(UiText, CodesFromFixedFields)
{
    const Codes nine = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // A name that fills all nine places still gets its closing -1 and comes out ten long.
    EXPECT_EQ(codes_from_name(nine), (Codes{1, 2, 3, 4, 5, 6, 7, 8, 9, -1}));
    // Whatever follows the end code is dropped.
    EXPECT_EQ(codes_from_name(Codes{4, 5, -1, 6, 7, 8, 9, 1, 2}), (Codes{4, 5, -1}));
    // The -2 isn't kept; a plain -1 takes its place.
    EXPECT_EQ(codes_from_field(Codes{4, 5, -2, 6}, 4), (Codes{4, 5, -1})) << "any negative code ends it";
    EXPECT_EQ(codes_from_field(nine, 3), (Codes{1, 2, 3, -1}));
    // A length of zero or below reads nothing and leaves just the end code.
    EXPECT_EQ(codes_from_field(nine, 0), Codes{-1});
    EXPECT_EQ(codes_from_field(nine, -4), Codes{-1});
    // The length is also held to the field's real size, so asking for 9 codes of 2 reads only
    // those 2.
    EXPECT_EQ(codes_from_field(Codes{1, 2}, 9), (Codes{1, 2, -1})) << "a shorter field";
}

} // namespace
