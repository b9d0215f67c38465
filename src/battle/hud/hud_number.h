#pragma once

#include <cstdint>

struct Ui;

namespace hud {

// Number flags.
inline constexpr std::int32_t kHudNumberGroups = 0x04;    // entry 60 before every three digits
inline constexpr std::int32_t kHudNumberRightEdge = 0x08; // x is the right edge, else the left
inline constexpr std::int32_t kHudNumberZeroFill = 0x10;

// |value| x multiplier in the HUD's number font, at most `digits` digits (higher ones are
// cut), right to left from its right edge.
void hud_draw_number(Ui& ui, std::int32_t flags, std::int32_t value, float x, float y, std::int32_t blend,
                     std::uint32_t colour, std::int32_t digits, std::int32_t multiplier);
// The advance of the font's digit, 0 when the font lacks it.
std::int32_t hud_digit_width(Ui& ui, std::int32_t digit);
// Font entry n + 48 at (x, y); x moves right by its advance.
void hud_draw_glyph(Ui& ui, std::int32_t n, float& x, float y, std::int32_t blend, std::uint32_t colour);

} // namespace hud
