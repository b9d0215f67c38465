#include "ui/layouts/ui_numbers.h"

#include <array>
#include <cmath>

#include "ui/layouts/ui_layout.h"
#include "ui/sprites/ui_sprite.h"
#include "ui/ui.h"

namespace {

// Font 4 has stand-in digit images for rows its table lacks.
constexpr std::int32_t kNumberFallbackFont = 4;
constexpr std::int32_t kNumberFallbackImage = 2282;
constexpr std::int32_t kNumberFallbackAdvance = 28;
// More decimals than an int64 holds would overflow the rounded fraction.
constexpr std::int32_t kNumberMaxDecimals = 18;
// Entry d holds 10 to the power d, for d from 0 to 18. The last step leaves p at 10^19, which
// still fits an unsigned 64-bit integer.
constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, kNumberMaxDecimals + 1> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

const NumberFontEntry* number_font_row(const LayoutTable& table, std::int32_t font, std::int32_t k)
{
    // Fonts lie one after another with kNumberFontGlyphs rows each. The index is built in 64 bits,
    // so a large font number can't overflow it before the range test.
    const std::int64_t row = std::int64_t(font) * kNumberFontGlyphs + k;
    if (row < 0 || std::uint64_t(row) >= table.font_rows.size())
        return nullptr;
    return &table.font_rows[std::size_t(row)];
}

void number_glyph_sprite(Ui& ui, std::int32_t image, std::int32_t x, std::int32_t y, std::int32_t blend,
                         std::uint32_t colour)
{
    ui_draw_texture(ui, image, float(x), float(y), blend, colour, 1.0f, 0);
}

std::uint64_t number_magnitude(std::int64_t value)
{
    // Negating after the cast also works for the smallest int64, whose magnitude of 2^63 has no
    // signed form.
    return value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
}

std::uint32_t number_digit_count(std::uint64_t value)
{
    // Starts at 1, so 0 counts as one digit; 1234 is divided three times and gives 4.
    std::uint32_t n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

} // namespace

std::int32_t ui_draw_font_glyph(Ui& ui, const LayoutTable& table, NumberPen& pen, std::int32_t k,
                                std::int32_t mode)
{
    std::int32_t image = 0;
    std::int32_t advance = 0;
    if (const NumberFontEntry* row = number_font_row(table, pen.font, k)) {
        image = row->sprite;
        advance = row->advance;
    } else if (pen.font == kNumberFallbackFont && k >= 0 && k <= 9) {
        image = kNumberFallbackImage + k;
        advance = kNumberFallbackAdvance;
    } else {
        // A glyph without a row takes no room: the pen stays and the width grows by 0.
        return 0;
    }
    if ((mode & kGlyphRightToLeft) == 0) {
        pen.x += advance;
        return advance;
    }
    // The pen moves before the draw: from x = 100 an advance of 28 draws the glyph at 72 and
    // returns -28. Widths summed from right-to-left glyphs are therefore negative.
    pen.x -= advance;
    if (mode != kGlyphMeasure)
        number_glyph_sprite(ui, image, pen.x, pen.y, pen.blend, pen.colour);
    return -advance;
}

std::int32_t ui_draw_number(Ui& ui, const LayoutTable& table, std::int32_t flags, std::int64_t value,
                            std::int32_t x, std::int32_t y, float fvalue, std::int32_t blend,
                            std::uint32_t colour, std::int32_t digits, std::int32_t decimals,
                            std::int32_t scale, std::int32_t font)
{
    // The magnitude wraps rather than overflows for values no screen shows.
    std::int32_t sign = 0;
    std::uint64_t magnitude = 0;
    // With both inputs zero the sign stays 0, so neither plus nor minus is drawn. Otherwise a
    // negative value in either one makes the number negative.
    if (value != 0 || fvalue != 0.0f) {
        sign = value < 0 || fvalue < 0.0f ? -1 : 1;
        magnitude = number_magnitude(value) * std::uint64_t(std::int64_t(scale));
        // A NaN has no digits to show.
        fvalue = std::isnan(fvalue) ? 0.0f : std::fabs(fvalue);
    }
    decimals = decimals > kNumberMaxDecimals ? kNumberMaxDecimals : decimals;
    float frac = 0.0f;
    if (decimals > 0) {
        float whole = 0.0f;
        // The whole part of fvalue is dropped because value already carries it. With value 12,
        // fvalue 12.345 and scale 100, t is about 34.5: 34 joins 1200 to make 1234, and 0.5 is
        // left for the decimals.
        const float t = float(scale) * std::modf(fvalue, &whole);
        const float t_whole = std::trunc(t);
        magnitude += std::uint64_t(std::int64_t(t_whole));
        frac = t - t_whole;
    }
    // 123 in two digits is drawn as 99 with this flag; without it the loop below stops after the
    // two lowest digits, 23.
    if (digits < std::int32_t(number_digit_count(magnitude)) && (flags & kNumberOverflowNines) != 0)
        flags |= kNumberOverflowed;
    const std::int32_t mode = (flags & kNumberMeasure) != 0 ? kGlyphMeasure : kGlyphRightToLeft;
    NumberPen pen{flags, std::int64_t(magnitude), x, y, blend, colour, digits, font};

    if (decimals > 0) {
        const std::uint64_t g = kPowersOfTen[std::size_t(decimals)];
        // Rounds half up at the last decimal. For 7.996 with two decimals and scale 1, m is 100,
        // which reaches g, so the 7 becomes 8 and the decimals are both 0.
        std::uint64_t m = std::uint64_t(std::int64_t(std::floor(double(frac) * double(g) + 0.5)));
        if (m >= g)
            ++magnitude;
        bool met = false;
        for (std::int32_t i = 0; i < decimals; ++i) {
            const std::int32_t digit = std::int32_t(m % 10);
            m /= 10;
            met = met || digit != 0;
            // Digits come lowest first, so zeros met before any other digit are trailing ones and
            // are left out. The last pass, the digit next to the point, is drawn regardless: 8.00
            // shows as 8.0 and 0.50 as 0.5.
            if (met || (flags & kNumberTrailingZeros) != 0 || i == decimals - 1)
                ui_draw_font_glyph(ui, table, pen, digit, mode);
        }
        ui_draw_font_glyph(ui, table, pen, kNumberGlyphPoint, mode);
    }

    std::int32_t width = 0;
    for (std::int32_t i = 0; i < digits; ++i) {
        const std::uint64_t q = magnitude / 10;
        const std::int32_t digit = (flags & kNumberOverflowed) != 0 ? 9 : std::int32_t(magnitude % 10);
        // Ends at the first leading zero, while i > 0 lets a plain 0 show as one digit.
        if (digit == 0 && q == 0 && i > 0 && (flags & kNumberZeroPad) == 0)
            break;
        // Placed after the leading-zero test, so 123 gets no separator, while 1234567 gets one
        // before its fourth and seventh digits from the right.
        if ((flags & kNumberSeparators) != 0 && i > 2 && i % 3 == 0)
            width += ui_draw_font_glyph(ui, table, pen, kNumberGlyphSeparator, mode);
        width += ui_draw_font_glyph(ui, table, pen, digit, mode);
        magnitude = q;
    }
    // Signs come last because the pen is then at the left end of the number.
    if (sign > 0 && (flags & kNumberPlus) != 0)
        width += ui_draw_font_glyph(ui, table, pen, kNumberGlyphPlus, mode);
    if (sign < 0 && (flags & kNumberMinus) != 0)
        width += ui_draw_font_glyph(ui, table, pen, kNumberGlyphMinus, mode);
    return width;
}

std::int32_t ui_draw_number_field(Ui& ui, std::int32_t flags, std::int64_t value, std::int32_t x,
                                  std::int32_t y, std::int32_t blend, float fvalue, std::uint32_t colour,
                                  std::int32_t digits, std::int32_t decimals, std::int32_t scale,
                                  std::int32_t font)
{
    const LayoutTable* table = ui_find_table(ui, kNumberFontLayout, kNumberFontTable);
    if (table == nullptr)
        return 0;
    return ui_draw_number_field(ui, *table, flags, value, x, y, blend, fvalue, colour, digits, decimals,
                                scale, font);
}

std::int32_t ui_draw_number_field(Ui& ui, const LayoutTable& table, std::int32_t flags, std::int64_t value,
                                  std::int32_t x, std::int32_t y, std::int32_t blend, float fvalue,
                                  std::uint32_t colour, std::int32_t digits, std::int32_t decimals,
                                  std::int32_t scale, std::int32_t font)
{
    // Here x is the right edge itself, so no measuring pass is needed, and the result is 0 rather
    // than a width.
    if ((flags & kNumberRightEdge) != 0) {
        ui_draw_number(ui, table, flags, value, x, y, fvalue, blend, colour, digits, decimals, scale, font);
        return 0;
    }
    // The measured width leaves out the decimals, so they land left of x.
    const std::int32_t width = ui_draw_number(ui, table, flags | kNumberMeasure, value, x, y, fvalue, blend,
                                              colour, digits, decimals, scale, font);
    // Right-to-left widths are negative, so subtracting moves the start to the right: a width of
    // -60 at x = 100 starts the pen at 160.
    ui_draw_number(ui, table, flags, value, x - width, y, fvalue, blend, colour, digits, decimals, scale,
                   font);
    return width;
}

std::int32_t ui_draw_number_font(Ui& ui, std::int32_t flags, std::int64_t value, std::int32_t x,
                                 std::int32_t y, std::int32_t blend, std::uint32_t colour,
                                 std::int32_t digits, std::int32_t scale, std::int32_t font)
{
    // Passing value as fvalue too gives both the same sign; with 0 decimals its fraction is not
    // used.
    return ui_draw_number_field(ui, flags, value, x, y, blend, float(value), colour, digits, 0, scale, font);
}

void ui_draw_number_right(Ui& ui, std::int32_t flags, std::int64_t value, std::int32_t x, std::int32_t y,
                          std::int32_t blend, std::uint32_t colour, std::int32_t digits, std::int32_t font)
{
    const LayoutTable* table = ui_find_table(ui, kNumberFontLayout, kNumberFontTable);
    if (table == nullptr || digits <= 0)
        return;
    std::uint64_t magnitude = number_magnitude(value);
    for (std::int32_t i = 0; i < digits; ++i) {
        const std::int32_t digit = std::int32_t(magnitude % 10);
        magnitude /= 10;
        // magnitude is already divided here, so 0 means no higher digits are left: 70 in three
        // digits draws 0, then 7, and stops at the third pass.
        if (magnitude == 0 && i > 0 && digit == 0 && (flags & kNumberZeroPad) == 0)
            return;
        const NumberFontEntry* row = number_font_row(*table, font, digit);
        // A missing glyph ends the number, leaving the digits to its right on screen.
        if (row == nullptr)
            return;
        x -= row->advance;
        number_glyph_sprite(ui, row->sprite, x, y, blend, colour);
    }
}
