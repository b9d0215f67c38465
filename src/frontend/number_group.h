#pragma once

#include <cstdint>

struct Ui;

// Separator glyphs of the number fonts.
inline constexpr std::int32_t kNumberGlyphColon = 15;
inline constexpr std::int32_t kNumberGlyphSlash = 14;

// Glyph `glyph` of number font `font`: its texture and advance, true when it exists; the
// digits of font 4 fall back to built-in images when the layout lacks them. The outputs
// are left alone when it does not exist.
bool number_font_glyph(Ui& ui, std::int32_t font, std::int32_t glyph, std::int32_t& texture,
                       std::int32_t& advance);

// Three numbers from x rightwards, each with leading zeros up to its digit count, with
// the separator glyph between them; a separator the font lacks leaves no gap.
void ui_draw_number_group(Ui& ui, const std::int32_t values[3], const std::int32_t digits[3],
                          std::int32_t separator, std::int32_t x, std::int32_t y, std::int32_t layer,
                          std::uint32_t colour, std::int32_t font);
// A clock: hh:mm:ss.
void ui_draw_date_small(Ui& ui, std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t x,
                        std::int32_t y, std::int32_t layer, std::uint32_t colour, std::int32_t font);
// A date: yyyy/mm/dd.
void ui_draw_date_large(Ui& ui, std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t x,
                        std::int32_t y, std::int32_t layer, std::uint32_t colour, std::int32_t font);
// A play time counted in 60 Hz updates as hours, minutes and seconds; hours may run past
// two digits.
void ui_draw_play_time(Ui& ui, std::int32_t updates, std::int32_t x, std::int32_t y, std::int32_t layer,
                       std::uint32_t colour, std::int32_t font);
