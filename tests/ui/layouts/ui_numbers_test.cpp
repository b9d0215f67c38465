/*
 * Checks number drawing by running the drawers on a made-up Ui and reading the queued quads back
 * as text and positions. numbers_ui builds a font table whose image ids encode font and glyph, and
 * numbers_glyphs undoes that encoding, so the two must change together. Small helpers then reduce
 * the glyphs to a string, widths and an abutting check for the tests to compare with hand-written
 * results. numbers_box adds the pictures drawn beside the digits. The last test sends seeded
 * random cases to a Python model through a temporary file and a pipe, and expects the same text
 * and placement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/layouts/ui_numbers.h"
#include "ui/ui.h"
#include "ui/widgets/ui_number_boxes.h"
#include "world/world.h"

namespace {

// Font f glyph k is image 1000 + 16 f + k, k + 8 wide; fonts 0 to 3 have rows, font 4 none.
constexpr std::int32_t kNumbersFirstImage = 1000;
// numbers_glyphs takes its upper bound from this count too: 1000 + 16 * 4 is 1064, so image 1063
// is the last one read as a glyph of a table font.
constexpr std::int32_t kNumbersFonts = 4;
// A character's position is its glyph index k: the digits are 0 to 9, then '-' is 10, '+' is 11,
// ',' is 12 and '.' is 13. Decoding a quad depends on this order.
constexpr char kNumbersGlyphChars[] = "0123456789-+,.";

// No two glyphs share a width, so drawing one glyph but stepping by another's width leaves a gap
// or an overlap. '0' takes 8, '9' takes 17 and '.' takes 21.
std::int32_t numbers_advance(std::int32_t k)
{
    return 8 + k;
}

Ui numbers_ui(std::int32_t fonts = kNumbersFonts)
{
    Ui ui;
    SheetImage image;
    image.rect = {0.0f, 0.0f, 8.0f, 12.0f};
    // The list has to reach past the highest image the tests look for, which is 3754, as well as
    // the font images from 1000 and the digit images 2282 to 2291.
    ui.sheets.images.assign(4000, image);
    LayoutTable table;
    table.name = "number_fonts";
    table.layout = "NumberFontEntry";
    for (std::int32_t f = 0; f < fonts; ++f) {
        // Rows are stored font after font, so glyph k of font f is row 16 * f + k and the default
        // four fonts give 64 rows. Glyphs 14 and 15 have no character, so they get image -1 but
        // still fill their places to keep the next font aligned.
        for (std::int32_t k = 0; k < 16; ++k)
            table.font_rows.push_back(
                NumberFontEntry{k < 14 ? kNumbersFirstImage + 16 * f + k : -1, numbers_advance(k)});
    }
    // The number table is the only one in the file, which is why the tests fetch it as
    // ui.layouts["font"][0].
    ui.layouts["font"] = LayoutFile{table};
    return ui;
}

// One drawn glyph read back: its character, font and place.
struct NumbersGlyph {
    char c = '?';
    std::int32_t font = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Worked out again from the glyph index rather than read from the quad, so the position checks
    // don't rest on the drawer's own widths.
    std::int32_t advance = 0;
    std::int32_t blend = 0;
    std::uint32_t colour = 0;
};

// Turns the draw list back into characters by undoing the image numbering of numbers_ui. It also
// knows the ten digit images that stand in for font 4, which has no rows in the table.
std::vector<NumbersGlyph> numbers_glyphs(const Ui& ui)
{
    std::vector<NumbersGlyph> glyphs;
    for (const SpriteQuad& quad : ui.draw_list) {
        // A quad that shows a sheet image carries 0x10000 plus the image index as its key.
        const std::int32_t image = quad.key - 0x10000;
        NumbersGlyph g{'?', -1, std::int32_t(quad.x), std::int32_t(quad.y), 0, quad.blend, quad.color};
        if (image >= kNumbersFirstImage && image < kNumbersFirstImage + 16 * kNumbersFonts) {
            // Image 1045, for example, is 45 past the first: 45 % 16 is 13, the '.', and 45 / 16
            // is font 2, with an advance of 21.
            const std::int32_t k = (image - kNumbersFirstImage) % 16;
            g.c = kNumbersGlyphChars[k];
            g.font = (image - kNumbersFirstImage) / 16;
            g.advance = numbers_advance(k);
        } else if (image >= 2282 && image <= 2291) {
            g.c = char('0' + image - 2282);
            g.font = 4;
            g.advance = 28;
        } else {
            // Quads that aren't glyphs, such as the pictures of the number boxes, are left out so
            // they can't disturb the text or the abutting check.
            continue;
        }
        glyphs.push_back(g);
    }
    // Sorting by x gives reading order whatever order the glyphs were queued in. The helpers below
    // and each use of front() and back() rely on it.
    std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    return glyphs;
}

// An empty run becomes "_", so that a number that draws nothing has a visible expected text in the
// tables and in the comparison with the model.
std::string numbers_text(const std::vector<NumbersGlyph>& glyphs)
{
    std::string text;
    for (const NumbersGlyph& g : glyphs)
        text += g.c;
    return text.empty() ? "_" : text;
}

// The glyphs abut, left to right; the left edge and the width of the run.
bool numbers_abut(const std::vector<NumbersGlyph>& glyphs)
{
    // Needs glyphs sorted by x. Starting at 1 makes an empty run or a single glyph count as
    // abutting.
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        if (glyphs[i].x != glyphs[i - 1].x + glyphs[i - 1].advance)
            return false;
    }
    return true;
}

// The sum of the advances equals the space covered on screen only when numbers_abut holds, so the
// tests check both.
std::int32_t numbers_width(const std::vector<NumbersGlyph>& glyphs)
{
    std::int32_t w = 0;
    for (const NumbersGlyph& g : glyphs)
        w += g.advance;
    return w;
}

// Width of the glyphs from the decimal point on.
std::int32_t numbers_decimal_width(const std::vector<NumbersGlyph>& glyphs)
{
    std::int32_t w = 0;
    // Stays set once the point is met, so the point and the digits after it are counted. "12.5"
    // gives 21 + 13 = 34, and a number without a point gives 0.
    bool after = false;
    for (const NumbersGlyph& g : glyphs) {
        after = after || g.c == '.';
        if (after)
            w += g.advance;
    }
    return w;
}

struct NumbersCase {
    const char* name;
    // As the cases show, 0x01 draws a minus, 0x02 a plus on positive values, 0x04 the separators,
    // 0x10 leading zeros, 0x20 keeps trailing decimal zeros and 0x40 shows nines when the value
    // has too many digits.
    std::int32_t flags;
    std::int64_t value;
    // Source of the decimals. A carry from rounding reaches the whole part: with value 1, 1.999 at
    // two decimals becomes 2.00 and is shown as 2.0, since one zero decimal stays.
    float fvalue;
    // Limits the digits before the point and sets the padded length: 12345 cut to 3 keeps the low
    // end, 345, and 42 padded to 4 is 0042. Separators don't use up this count.
    std::int32_t digits;
    std::int32_t decimals;
    std::int32_t scale;
    const char* shown;
};

TEST(UiNumbers, DrawnTexts)
{
    const NumbersCase cases[] = {
        {"separators", 0x04, 1234567, 1234567.0f, 9, 0, 1, "1,234,567"},
        {"no leading separator", 0x04, 123456, 123456.0f, 9, 0, 1, "123,456"},
        {"zero padding", 0x10, 42, 42.0f, 4, 0, 1, "0042"},
        {"zero", 0x00, 0, 0.0f, 4, 0, 1, "0"},
        {"zero padded", 0x10, 0, 0.0f, 4, 0, 1, "0000"},
        {"cut to the digit count", 0x00, 12345, 12345.0f, 3, 0, 1, "345"},
        {"overflow nines", 0x40, 12345, 12345.0f, 3, 0, 1, "999"},
        {"fits: no nines", 0x40, 345, 345.0f, 3, 0, 1, "345"},
        {"minus", 0x01, -5, -5.0f, 3, 0, 1, "-5"},
        {"no minus flag", 0x00, -5, -5.0f, 3, 0, 1, "5"},
        {"plus", 0x02, 5, 5.0f, 3, 0, 1, "+5"},
        {"plus flag on a negative", 0x02, -5, -5.0f, 3, 0, 1, "5"},
        {"zero has no sign", 0x03, 0, 0.0f, 3, 0, 1, "0"},
        {"trailing zeros dropped", 0x00, 1, 1.5f, 3, 2, 1, "1.5"},
        {"trailing zeros kept", 0x20, 1, 1.5f, 3, 2, 1, "1.50"},
        {"rounding carries", 0x00, 1, 1.999f, 3, 2, 1, "2.0"},
        {"no fraction: one zero decimal", 0x00, 3, 3.0f, 3, 2, 1, "3.0"},
        {"inner zero kept", 0x00, 0, 0.25f, 3, 3, 1, "0.25"},
        {"scale", 0x04, 1234, 1234.0f, 9, 0, 10, "12,340"},
        {"no decimals: fraction dropped", 0x00, 1, 1.5f, 3, 0, 1, "1"},
        {"no integer digits", 0x01, -1, -1.5f, 0, 1, 1, "-.5"},
    };
    for (const NumbersCase& c : cases) {
        Ui ui = numbers_ui();
        // Here x is the right edge, 300, and the number grows leftwards from it. Font 1, blend 7
        // and the odd colour differ from the defaults, so the loop below can tell that they reach
        // each glyph.
        const std::int32_t width = ui_draw_number(ui, ui.layouts["font"][0], c.flags, c.value, 300, 40,
                                                  c.fvalue, 7, 0xFF102030u, c.digits, c.decimals, c.scale, 1);
        const std::vector<NumbersGlyph> glyphs = numbers_glyphs(ui);
        EXPECT_EQ(numbers_text(glyphs), c.shown) << c.name;
        // Has to stop the test here, because back() on an empty run is undefined.
        ASSERT_FALSE(glyphs.empty()) << c.name;
        EXPECT_TRUE(numbers_abut(glyphs)) << c.name;
        EXPECT_EQ(glyphs.back().x + glyphs.back().advance, 300) << c.name << ": the right edge";
        // The return value is the negated width of the part before the point. "1.50" covers 9 + 21
        // + 13 + 8 = 51, of which 42 belong to the decimals, so -9 comes back.
        EXPECT_EQ(width, -(numbers_width(glyphs) - numbers_decimal_width(glyphs))) << c.name;
        for (const NumbersGlyph& g : glyphs) {
            EXPECT_EQ(g.font, 1) << c.name;
            EXPECT_EQ(g.y, 40) << c.name;
            EXPECT_EQ(g.blend, 7) << c.name;
            EXPECT_EQ(g.colour, 0xFF102030u) << c.name;
        }
    }
}

TEST(UiNumbers, MeasureOnlyGivesTheDrawnWidth)
{
    Ui ui = numbers_ui();
    const LayoutTable& table = ui.layouts["font"][0];
    const std::int32_t drawn =
        ui_draw_number(ui, table, 0x07, -123456, 300, 40, -123456.75f, 0, 0, 9, 2, 1, 0);
    const std::size_t queued = ui.draw_list.size();
    // Bit 0x100 asks for the width alone. The call must return what the drawing call returned and
    // leave the draw list as long as it was.
    const std::int32_t measured =
        ui_draw_number(ui, table, 0x07 | 0x100, -123456, 300, 40, -123456.75f, 0, 0, 9, 2, 1, 0);
    EXPECT_EQ(ui.draw_list.size(), queued);
    EXPECT_EQ(measured, drawn);
    // One copy of the text also shows that the second call queued nothing. The fraction .75 is
    // exact in a float, so no rounding enters here.
    EXPECT_EQ(numbers_text(numbers_glyphs(ui)), "-123,456.75");
}

TEST(UiNumbers, FieldsAndTheMissingTable)
{
    {
        // Left-aligned: the measured width moves the number right of x, but the decimals are
        // not in it, so the number starts their width left of x.
        Ui ui = numbers_ui();
        // "12.5" is 9 + 10 wide before the point and 34 from the point on. The call returns -19
        // and the first glyph sits at 100 - 34 = 66.
        const std::int32_t width = ui_draw_number_field(ui, 0x00, 12, 100, 40, 0, 12.5f, 0, 4, 1, 1, 0);
        const std::vector<NumbersGlyph> glyphs = numbers_glyphs(ui);
        EXPECT_EQ(numbers_text(glyphs), "12.5");
        EXPECT_EQ(width, -(numbers_advance(1) + numbers_advance(2)));
        EXPECT_EQ(glyphs.front().x, 100 - numbers_decimal_width(glyphs));
    }
    {
        Ui ui = numbers_ui();
        // With 0x08 the field is right-aligned: x is the right edge and the returned width is 0.
        EXPECT_EQ(ui_draw_number_field(ui, 0x08, 12, 100, 40, 0, 12.0f, 0, 4, 0, 1, 0), 0);
        const std::vector<NumbersGlyph> glyphs = numbers_glyphs(ui);
        EXPECT_EQ(numbers_text(glyphs), "12");
        EXPECT_EQ(glyphs.back().x + glyphs.back().advance, 100);
    }
    {
        Ui ui = numbers_ui();
        // The terms are the widths of 9, 8, 7, 6 and 5 and then of the comma, 95 in all. This
        // drawer is left-aligned and has no decimals, so the first glyph starts exactly at x.
        EXPECT_EQ(ui_draw_number_font(ui, 0x04, 98765, 10, 40, 0, 0, 6, 1, 2),
                  -(17 + 16 + 15 + 14 + 13 + 20));
        const std::vector<NumbersGlyph> glyphs = numbers_glyphs(ui);
        EXPECT_EQ(numbers_text(glyphs), "98,765");
        EXPECT_EQ(glyphs.front().x, 10);
        EXPECT_EQ(glyphs.front().font, 2);
    }
    {
        Ui ui = numbers_ui();
        // The layout file stays but holds no tables. The drawers must then return 0 or do nothing
        // instead of reading a first table.
        ui.layouts["font"].clear();
        EXPECT_EQ(ui_draw_number_field(ui, 0x00, 12, 100, 40, 0, 12.0f, 0, 4, 0, 1, 0), 0);
        ui_draw_number_right(ui, 0, 12, 100, 40, 0, 0, 4, 0);
        EXPECT_TRUE(ui.draw_list.empty());
    }
}

TEST(UiNumbers, FontFourFallsBackToItsDigitImages)
{
    Ui ui = numbers_ui();
    // Font 4 has no rows: its digits are images 2282 + k, 28 wide; its signs are not drawn.
    const std::int32_t width = ui_draw_number_field(ui, 0x0D, -1907, 600, 40, 0, -1907.0f, 0, 6, 0, 1, 4);
    const std::vector<NumbersGlyph> glyphs = numbers_glyphs(ui);
    EXPECT_EQ(numbers_text(glyphs), "1907");
    // The digits touching proves that the missing comma takes no room between the 1 and the 9.
    EXPECT_TRUE(numbers_abut(glyphs));
    EXPECT_EQ(glyphs.back().x + 28, 600);
    EXPECT_EQ(width, 0);
    // Other fonts without rows draw nothing and take no room.
    Ui other = numbers_ui();
    EXPECT_EQ(ui_draw_number_field(other, 0x00, 1907, 600, 40, 0, 1907.0f, 0, 6, 0, 1, 5), 0);
    EXPECT_TRUE(other.draw_list.empty());
    // ui_draw_number_right has no fallback.
    ui_draw_number_right(other, 0, 1907, 600, 40, 0, 0, 6, 4);
    EXPECT_TRUE(other.draw_list.empty());
}

// This drawer honours only the zero padding among the low flags: 0x1F with -7 gives "07", without
// a sign. Cutting keeps inner zeros, so 10045 at three digits is "045" and not "45", and a digit
// count of 0 draws nothing.
TEST(UiNumbers, RightDrawer)
{
    struct Case {
        std::int32_t flags;
        std::int64_t value;
        std::int32_t digits;
        const char* shown;
    } const cases[] = {
        {0x00, 105, 5, "105"}, {0x10, 105, 5, "00105"}, {0x00, -42, 5, "42"},    {0x00, 12345, 3, "345"},
        {0x00, 0, 3, "0"},     {0x1F, -7, 2, "07"},     {0x00, 10045, 3, "045"}, {0x00, 5, 0, "_"},
    };
    for (const Case& c : cases) {
        Ui ui = numbers_ui();
        ui_draw_number_right(ui, c.flags, c.value, 200, 30, 4, 0xFFFFFFFFu, c.digits, 2);
        const std::vector<NumbersGlyph> glyphs = numbers_glyphs(ui);
        EXPECT_EQ(numbers_text(glyphs), c.shown) << c.value;
        if (!glyphs.empty()) {
            EXPECT_TRUE(numbers_abut(glyphs));
            EXPECT_EQ(glyphs.back().x + glyphs.back().advance, 200);
        }
    }
    // A digit whose row is missing ends the number.
    Ui ui = numbers_ui();
    // Leaves font 2 with rows for glyphs 0 to 4 only. In 1284 the 4 is drawn first, then the 8 has
    // no row and stops the loop, so the 1 and 2 are not drawn although their rows exist.
    ui.layouts["font"][0].font_rows.resize(16 * 2 + 5);
    ui_draw_number_right(ui, 0, 1284, 200, 30, 4, 0, 6, 2);
    EXPECT_EQ(numbers_text(numbers_glyphs(ui)), "4");
}

// Mode 1 moves the pen left by the glyph's width and draws it there, mode 3 moves left without
// drawing, and mode 0 moves right without drawing. The return value is the signed step.
TEST(UiNumbers, GlyphModes)
{
    Ui ui = numbers_ui();
    const LayoutTable& table = ui.layouts["font"][0];
    NumberPen pen{0, 0, 100, 20, 3, 0xFFFFFFFFu, 1, 0};
    EXPECT_EQ(ui_draw_font_glyph(ui, table, pen, 7, 1), -15);
    EXPECT_EQ(pen.x, 85);
    ASSERT_EQ(ui.draw_list.size(), 1u);
    EXPECT_EQ(ui.draw_list[0].x, 85.0f);
    EXPECT_EQ(ui_draw_font_glyph(ui, table, pen, 7, 3), -15);
    EXPECT_EQ(pen.x, 70);
    EXPECT_EQ(ui_draw_font_glyph(ui, table, pen, 2, 0), 10);
    EXPECT_EQ(pen.x, 80);
    pen.font = 9;
    // Font 9 would start at row 144 and the table has 64, so the step is 0 and the pen stays where
    // it was.
    EXPECT_EQ(ui_draw_font_glyph(ui, table, pen, 3, 1), 0);
    EXPECT_EQ(pen.x, 80);
    EXPECT_EQ(ui.draw_list.size(), 1u);
}

// Texture picture 3751 and 3754 and the glyphs of font 3.
struct NumbersBox {
    std::string text;
    std::int32_t right = 0; // the right edge of the glyphs
    std::vector<std::pair<std::int32_t, std::pair<float, float>>> pictures;
};

// Runs its own expectation that the digits come from font 3, so each box test checks the font
// without saying so.
NumbersBox numbers_box(const Ui& ui)
{
    NumbersBox box;
    const std::vector<NumbersGlyph> glyphs = numbers_glyphs(ui);
    box.text = numbers_text(glyphs);
    for (const NumbersGlyph& g : glyphs) {
        EXPECT_EQ(g.font, 3);
        // The glyphs are sorted, so the last assignment leaves the right edge of the rightmost
        // glyph. It stays 0 when no glyph was drawn.
        box.right = g.x + g.advance;
    }
    for (const SpriteQuad& quad : ui.draw_list) {
        if (quad.key == 0x10000 + 3751 || quad.key == 0x10000 + 3754)
            box.pictures.push_back({quad.key - 0x10000, {quad.x, quad.y}});
    }
    return box;
}

TEST(UiNumberBoxes, MoneyDayBadgeAndSuffix)
{
    auto world = std::make_unique<World>();
    world->story.money = 1234;
    world->story.day = 0;
    {
        Ui ui = numbers_ui();
        ui_draw_money_box(ui, *world, 264);
        const NumbersBox box = numbers_box(ui);
        // The box shows the stored amount times ten: 1234 appears as 12,340. The picture starts
        // one unit after the right edge of the digits.
        EXPECT_EQ(box.text, "12,340");
        EXPECT_EQ(box.right, 253);
        ASSERT_EQ(box.pictures.size(), 1u);
        EXPECT_EQ(box.pictures[0].first, 3754);
        EXPECT_EQ(box.pictures[0].second, std::make_pair(254.0f, 49.0f));
        EXPECT_EQ(ui.draw_list[0].color, 0xFFF0F0F0u);
        EXPECT_EQ(ui.draw_list[0].blend, 264);
    }
    {
        Ui ui = numbers_ui();
        ui_draw_day_box(ui, *world, 264);
        const NumbersBox box = numbers_box(ui);
        // The stored day counts from 0, so day 0 is shown as 1, padded to two digits.
        EXPECT_EQ(box.text, "01");
        EXPECT_EQ(box.right, 108);
        ASSERT_EQ(box.pictures.size(), 1u);
        EXPECT_EQ(box.pictures[0].first, 3751);
        EXPECT_EQ(box.pictures[0].second, std::make_pair(51.0f, 49.0f));
    }
    {
        Ui ui = numbers_ui();
        ui_draw_count_badge(ui, 9, 20, 30, 5);
        const NumbersBox box = numbers_box(ui);
        // The badge shows one more than the number passed, 9 as 10. Its digits end 57 right of the
        // picture, the same distance as in the day box.
        EXPECT_EQ(box.text, "10");
        EXPECT_EQ(box.right, 77);
        ASSERT_EQ(box.pictures.size(), 1u);
        EXPECT_EQ(box.pictures[0].second, std::make_pair(20.0f, 30.0f));
    }
    {
        Ui ui = numbers_ui();
        ui_draw_number_suffix(ui, 123456, 400, 60, 5, 9, 0xFF00FF00u);
        const NumbersBox box = numbers_box(ui);
        // The suffix drawer also multiplies by ten. Its x is the right edge of the digits, and the
        // picture follows at x + 1.
        EXPECT_EQ(box.text, "1,234,560");
        EXPECT_EQ(box.right, 400);
        ASSERT_EQ(box.pictures.size(), 1u);
        EXPECT_EQ(box.pictures[0].first, 3754);
        EXPECT_EQ(box.pictures[0].second, std::make_pair(401.0f, 60.0f));
    }
}

// One random case: its flags, value, fraction, digit count, decimals and scale.
struct NumbersRandomCase {
    std::int32_t flags = 0;
    std::int64_t value = 0;
    float fvalue = 0.0f;
    std::int32_t digits = 0;
    std::int32_t decimals = 0;
    std::int32_t scale = 1;
};

std::vector<NumbersRandomCase> numbers_random_cases(std::size_t count)
{
    // A fixed seed, with each draw in a statement of its own, makes the cases the same on every
    // run. Adding or moving a draw changes all that follow.
    std::mt19937_64 rng(0x5eed59b);
    std::vector<NumbersRandomCase> cases;
    const std::int32_t scales[] = {1, 1, 1, 10, 100};
    for (std::size_t i = 0; i < count; ++i) {
        NumbersRandomCase c;
        // Covers the seven low flags. The measure-only bit 0x100 lies outside the mask, because
        // nothing would be drawn to read back.
        c.flags = std::int32_t(rng() & 0x7F);
        c.digits = std::int32_t(rng() % 13);
        c.scale = scales[rng() % 5];
        const bool negative = rng() % 2 == 0;
        if (rng() % 2 == 0) {
            // A whole number of up to 12 digits, its float beside it.
            const std::int32_t length = std::int32_t(rng() % 13);
            std::int64_t v = 0;
            for (std::int32_t d = 0; d < length; ++d)
                v = v * 10 + std::int64_t(rng() % 10);
            c.value = negative ? -v : v;
            c.fvalue = float(c.value);
        } else {
            // Sixty-fourths, exact in a float, and their whole part as the value.
            const std::int64_t sixty_fourths = std::int64_t(rng() % (1u << 20));
            const float f = float(sixty_fourths) / 64.0f;
            c.fvalue = negative ? -f : f;
            // The cast truncates toward zero, so -1.5 gives -1 like the hand-written cases.
            c.value = std::int64_t(c.fvalue);
            c.decimals = std::int32_t(rng() % 4);
        }
        cases.push_back(c);
    }
    return cases;
}

// Returns one text per case, in the same order. If the model can't be started the result is empty,
// and the caller finds out by comparing the sizes.
std::vector<std::string> numbers_python_texts(const std::vector<NumbersRandomCase>& cases)
{
    qt_test::TempDir dir;
    std::ostringstream input;
    for (const NumbersRandomCase& c : cases) {
        char hex[64];
        // Hexadecimal floating point keeps each bit of the value, so both sides round the same
        // number.
        std::snprintf(hex, sizeof hex, "%a", double(c.fvalue));
        input << c.flags << ' ' << c.value << ' ' << hex << ' ' << c.digits << ' ' << c.decimals << ' '
              << c.scale << '\n';
    }
    qt_test::write_file(dir / "cases.txt", input.str());
    const std::string command = std::string("'") + QT_UI_PYTHON + "' '" + QT_UI_TEST_DIR +
                                "/number_format_model.py' < '" + (dir / "cases.txt").string() + "'";
    // Closing the pipe waits for the model to finish. The pipe is declared after dir and so is
    // destroyed first, which keeps the input file in place until then.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    std::size_t got = 0;
    while (pipe && (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        output.append(buffer, got);
    std::vector<std::string> texts;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        texts.push_back(line);
    return texts;
}

TEST(UiNumbers, SeededCasesMatchPythonFormatting)
{
    const std::vector<NumbersRandomCase> cases = numbers_random_cases(10000);
    const std::vector<std::string> expected = numbers_python_texts(cases);
    // Must end the test on a mismatch, since the loop indexes expected with the index of the case.
    ASSERT_EQ(expected.size(), cases.size()) << "the Python model did not run";
    Ui ui = numbers_ui();
    std::size_t failures = 0;
    // Gives up after ten failures, so one broken rule doesn't flood the log with thousands of
    // lines.
    for (std::size_t i = 0; i < cases.size() && failures < 10; ++i) {
        const NumbersRandomCase& c = cases[i];
        // The Ui is shared by all cases, so glyphs of the previous number would mix into this one
        // without the clear.
        ui.draw_list.clear();
        const std::int32_t flags = c.flags;
        const bool right = (flags & 0x08) != 0;
        const std::int32_t width = ui_draw_number_field(ui, flags, c.value, 320, 100, 0, c.fvalue, 0,
                                                        c.digits, c.decimals, c.scale, std::int32_t(i % 4));
        const std::vector<NumbersGlyph> glyphs = numbers_glyphs(ui);
        const std::string text = numbers_text(glyphs);
        bool ok = text == expected[i] && numbers_abut(glyphs);
        // With no glyphs only the text is compared, as there are no edges to check.
        if (!glyphs.empty()) {
            const std::int32_t integer_width = numbers_width(glyphs) - numbers_decimal_width(glyphs);
            ok = ok &&
                 (right ? width == 0 && glyphs.back().x + glyphs.back().advance == 320
                        : width == -integer_width && glyphs.front().x == 320 - numbers_decimal_width(glyphs));
        }
        if (!ok) {
            ++failures;
            ADD_FAILURE() << "case " << i << ": flags " << flags << " value " << c.value << " fvalue "
                          << c.fvalue << " digits " << c.digits << " decimals " << c.decimals << " scale "
                          << c.scale << ": drew " << text << ", Python shows " << expected[i] << ", width "
                          << width;
        }
    }
}

} // namespace
