#pragma once

#include <cstdint>

#include "ui/layouts/layout_table.h"
#include "ui/layouts/number_pen.h"

struct Ui;

// The number fonts: 16 glyph rows per font in one table of the "font" layout file.
inline constexpr const char* kNumberFontLayout = "font";
inline constexpr const char* kNumberFontTable = "number_fonts";
inline constexpr std::int32_t kNumberFontGlyphs = 16;

// Glyphs of a number font beside the digits 0..9.
inline constexpr std::int32_t kNumberGlyphMinus = 10;
inline constexpr std::int32_t kNumberGlyphPlus = 11;
inline constexpr std::int32_t kNumberGlyphSeparator = 12;
inline constexpr std::int32_t kNumberGlyphPoint = 13;

// Number flags.
inline constexpr std::int32_t kNumberMinus = 0x01;
inline constexpr std::int32_t kNumberPlus = 0x02;
inline constexpr std::int32_t kNumberSeparators = 0x04;
inline constexpr std::int32_t kNumberRightEdge = 0x08; // x is the right edge
inline constexpr std::int32_t kNumberZeroPad = 0x10;
inline constexpr std::int32_t kNumberTrailingZeros = 0x20;
inline constexpr std::int32_t kNumberOverflowNines = 0x40;
inline constexpr std::int32_t kNumberOverflowed = 0x80; // set by kNumberOverflowNines
inline constexpr std::int32_t kNumberMeasure = 0x100;   // nothing drawn, the width still counted

// Glyph modes: bit 1 draws right to left, bit 2 only measures.
inline constexpr std::int32_t kGlyphRightToLeft = 1;
inline constexpr std::int32_t kGlyphMeasure = 3;

// One glyph k of the pen's font; right to left the pen moves left by the advance first and
// the glyph is drawn there (mode 1) or only measured (mode 3), giving -advance. Without bit 1
// the pen moves right and the advance is returned. A glyph the font lacks gives 0.
std::int32_t ui_draw_font_glyph(Ui& ui, const LayoutTable& table, NumberPen& pen, std::int32_t k,
                                std::int32_t mode);

// One number right to left from the right edge x: value (times scale) and the fraction of
// fvalue (with decimals > 0), in font `font` of the number font table. Gives the width of the
// integer part and the sign as a negative number; the decimals move the pen but don't count.
std::int32_t ui_draw_number(Ui& ui, const LayoutTable& table, std::int32_t flags, std::int64_t value,
                            std::int32_t x, std::int32_t y, float fvalue, std::int32_t blend,
                            std::uint32_t colour, std::int32_t digits, std::int32_t decimals,
                            std::int32_t scale, std::int32_t font);

// A number at x as its right edge (kNumberRightEdge; gives 0) or, without it, measured
// first and drawn from x rightwards (gives the measured negative width). 0 without the font
// table.
std::int32_t ui_draw_number_field(Ui& ui, std::int32_t flags, std::int64_t value, std::int32_t x,
                                  std::int32_t y, std::int32_t blend, float fvalue, std::uint32_t colour,
                                  std::int32_t digits, std::int32_t decimals, std::int32_t scale,
                                  std::int32_t font);

// The same with the number font table already found, for a screen drawing many numbers.
std::int32_t ui_draw_number_field(Ui& ui, const LayoutTable& table, std::int32_t flags, std::int64_t value,
                                  std::int32_t x, std::int32_t y, std::int32_t blend, float fvalue,
                                  std::uint32_t colour, std::int32_t digits, std::int32_t decimals,
                                  std::int32_t scale, std::int32_t font);

// A whole number field: fvalue is the value, no decimals.
std::int32_t ui_draw_number_font(Ui& ui, std::int32_t flags, std::int64_t value, std::int32_t x,
                                 std::int32_t y, std::int32_t blend, std::uint32_t colour,
                                 std::int32_t digits, std::int32_t scale, std::int32_t font);

// The absolute value's digits right to left from x, at most `digits` of them; leading zeros
// only with kNumberZeroPad. No signs, separators, decimals nor fallback glyphs.
void ui_draw_number_right(Ui& ui, std::int32_t flags, std::int64_t value, std::int32_t x, std::int32_t y,
                          std::int32_t blend, std::uint32_t colour, std::int32_t digits, std::int32_t font);
