/*
 * Checks how page text is measured, wrapped, placed and clipped, using the real font. Wrapping is
 * compared with a table of lines and widths from another text library; placing and clipping are
 * checked by drawing white text on a cleared surface and counting or finding the pixels that are
 * not black. Tests that draw more than once clear the surface in between, because lit pixels from
 * an earlier text would be counted again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "brindle/pages/page_text.h"
#include "brindle/pages/support/surface_page_host.h"

namespace {

using brindle_test::Rgb;
using brindle_test::WindowPixels;

// From gen_wrap_expected.py: Pillow's lines and widths of DejaVu Sans at 20 pixels. The
// two rasterisers hint and kern a little differently: widths agree within 2 pixels.
struct WrapCase {
    const char* text;
    // Width to wrap at, in pixels; the case with 0 expects the text back as one line.
    int width;
    std::vector<std::string> lines;
    // One width for each entry of lines, 0 for a blank line.
    std::vector<int> widths;
};

// Beside plain wrapping, the cases hold an empty line between paragraphs, which stays as a line of
// its own, and a word of 215 pixels in a width of 60, which is not split but stands alone and
// sticks out.
const std::vector<WrapCase> kWrapCases = {
    {"The quick brown fox jumps over the lazy dog near the quiet river bank",
     180,
     {"The quick brown", "fox jumps over", "the lazy dog near", "the quiet river", "bank"},
     {166, 148, 175, 143, 50}},
    {"Audio, video, controls, binds, and profiles.",
     240,
     {"Audio, video, controls,", "binds, and profiles."},
     {223, 191}},
    {"first paragraph here\n\nsecond one", 400, {"first paragraph here", "", "second one"}, {200, 0, 114}},
    {"a incomprehensibilities b", 60, {"a", "incomprehensibilities", "b"}, {12, 215, 13}},
    {"Return to the game.", 0, {"Return to the game."}, {201}},
    {"Wide WWWW words MMMM and iiii thin ones lllll",
     130,
     {"Wide", "WWWW", "words", "MMMM and", "iiii thin ones", "lllll"},
     {51, 80, 59, 112, 123, 30}},
};

constexpr PageColour kTextWhite{255, 255, 255, 255};

// The right and bottom edges are not counted, so (0, 122, 1000, 144) covers rows 122 to 143. The
// rectangle is not cut to the picture, so it has to lie inside.
int text_lit_pixels(const WindowPixels& p, int x0, int y0, int x1, int y1)
{
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            lit += p.at(x, y) == Rgb{0, 0, 0} ? 0 : 1;
    return lit;
}

// Goes column by column from the left, so the first hit is the leftmost; -1 means that the rows
// from y0 up to y1 are all black.
int text_leftmost_lit(const WindowPixels& p, int y0, int y1)
{
    for (int x = 0; x < p.width; ++x)
        for (int y = y0; y < y1; ++y)
            if (!(p.at(x, y) == Rgb{0, 0, 0}))
                return x;
    return -1;
}

class PageText : public brindle_test::SurfacePageHost {
protected:
    void SetUp() override
    {
        SurfacePageHost::SetUp();
        if (!use_font())
            GTEST_SKIP() << "no DejaVu Sans on this machine";
    }
};

TEST_F(PageText, WrappingMatchesThePillowModel)
{
    for (const WrapCase& c : kWrapCases) {
        const std::vector<std::string> lines = wrap_text_lines(ctx(), c.text, c.width);
        EXPECT_EQ(lines, c.lines) << c.text;
        // Bounded by both lists: when the number of lines is wrong, the check above reports it and
        // this loop does not read past the shorter one.
        for (std::size_t i = 0; i < lines.size() && i < c.widths.size(); ++i)
            EXPECT_LE(std::abs(text_width(ctx(), lines[i]) - c.widths[i]), 2) << lines[i];
    }
}

TEST_F(PageText, EdgeTextsGiveNoLinesOrOne)
{
    EXPECT_TRUE(wrap_text_lines(ctx(), nullptr, 100).empty());
    EXPECT_TRUE(wrap_text_lines(ctx(), "", 100).empty());
    // A width below zero does not wrap, and the double space is kept as it is.
    EXPECT_EQ(wrap_text_lines(ctx(), "a  b", -5), (std::vector<std::string>{"a  b"}));
    // The spaces before the line break are dropped and the break at the end adds no second line,
    // leaving one empty line.
    EXPECT_EQ(wrap_text_lines(ctx(), "  \n", 100), (std::vector<std::string>{""}));
    EXPECT_EQ(text_width(ctx(), nullptr), 0);
    EXPECT_EQ(text_width(ctx(), ""), 0);
}

TEST_F(PageText, ABlockMovesDown22PixelsALine)
{
    clear();
    int y = 100;
    // y is both input and result. The three lines take rows 100 to 121, 122 to 143 and 144 to 165;
    // the middle one is blank but still moves y on.
    draw_text_block(ctx(), renderer(), "one\n\ntwo", 10, y, 400, kTextWhite, nullptr, false, true);
    EXPECT_EQ(y, 100 + 3 * kPageLineHeight);
    const WindowPixels p = read();
    EXPECT_GT(text_lit_pixels(p, 10, 100, 400, 122), 0);
    EXPECT_EQ(text_lit_pixels(p, 0, 122, 1000, 144), 0);
    EXPECT_GT(text_lit_pixels(p, 10, 144, 400, 166), 0);
    int unwrapped = 0;
    // With the last argument false the width of 1 does not wrap the text; otherwise the three
    // words would take three lines.
    draw_text_block(ctx(), renderer(), "a b c", 10, unwrapped, 1, kTextWhite, nullptr, false, false);
    EXPECT_EQ(unwrapped, kPageLineHeight);
    int none = 7;
    draw_text_block(ctx(), renderer(), nullptr, 10, none, 100, kTextWhite, nullptr, true, true);
    EXPECT_EQ(none, 7);
}

TEST_F(PageText, ARightAlignedTextWiderThanItsWidthStartsLeftOfX)
{
    const int wide = text_width(ctx(), "Wide heading");
    // The rest has meaning only if the text is wider than its 40 pixels.
    ASSERT_GT(wide, 40);
    clear();
    int y = 300;
    draw_text_block(ctx(), renderer(), "Wide heading", 500, y, 40, kTextWhite, nullptr, true, false);
    const int left = text_leftmost_lit(read(), 300, 322);
    EXPECT_LT(left, 500);
    // The right edge stays at 500 + 40 = 540 and the extra width goes to the left: a text 130
    // pixels wide would start at 410. The 3 pixels allow for the blank margin of the first letter.
    EXPECT_NEAR(left, 500 + 40 - wide, 3);
    // Clipped to a rectangle, nothing outside it.
    clear();
    const SDL_Rect clip{500, 300, 40, 22};
    y = 300;
    draw_text_block(ctx(), renderer(), "Wide heading", 500, y, 40, kTextWhite, &clip, true, false);
    const WindowPixels p = read();
    EXPECT_EQ(text_lit_pixels(p, 0, 280, 500, 340), 0);
    EXPECT_GT(text_lit_pixels(p, 500, 300, 540, 322), 0);
    EXPECT_FALSE(SDL_RenderClipEnabled(renderer()));
}

TEST_F(PageText, TheMiddleDotAndEllipsisAreRealGlyphs)
{
    // U+E000 is in no font here: its box is what a missing glyph looks like.
    const auto lit = [&](const char* text) {
        clear();
        draw_text_clipped(ctx(), renderer(), text, 100, 100, kTextWhite, nullptr);
        return text_lit_pixels(read(), 90, 90, 200, 130);
    };
    const int missing = lit("\xee\x80\x80");
    const int dot = lit("\xc2\xb7");
    const int dots = lit("\xe2\x80\xa6");
    EXPECT_GT(dot, 0);
    // A dot lights fewer pixels than the missing-glyph box, and the ellipsis more than one dot; if
    // the font lacked both, all three counts would be equal.
    EXPECT_LT(dot, missing);
    EXPECT_GT(dots, dot);
    EXPECT_NE(dots, missing);
    EXPECT_EQ(text_width(ctx(), " \xc2\xb7 "), text_width(ctx(), " ") * 2 + text_width(ctx(), "\xc2\xb7"));
}

TEST_F(PageText, AClipComesBackAfterTheText)
{
    // Stands for a clip already set by the host, with numbers unlike those of the text's clip, so
    // that a mix-up of the two would show.
    const SDL_Rect host{1, 2, 300, 400};
    SDL_SetRenderClipRect(renderer(), &host);
    const SDL_Rect clip{10, 10, 20, 20};
    draw_text_clipped(ctx(), renderer(), "x", 10, 10, kTextWhite, &clip);
    SDL_Rect now{};
    ASSERT_TRUE(SDL_RenderClipEnabled(renderer()));
    SDL_GetRenderClipRect(renderer(), &now);
    EXPECT_TRUE(now.x == 1 && now.y == 2 && now.w == 300 && now.h == 400);
    SDL_SetRenderClipRect(renderer(), nullptr);
}

} // namespace
