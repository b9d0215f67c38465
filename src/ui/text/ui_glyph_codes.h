#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The signed 16-bit glyph codes of menu texts: 0 and above a glyph of the game font, -1 the
// end, -2 a line break, -18..-10 a colour of the palette, -9 back to the caller's colour;
// other negative codes are the talk texts' control codes and draw nothing.
inline constexpr std::int16_t kGlyphEnd = -1;
inline constexpr std::int16_t kGlyphLineBreak = -2;
inline constexpr std::int16_t kGlyphColourReset = -9;
inline constexpr std::int16_t kGlyphFirstColour = -18;
inline constexpr std::int16_t kGlyphLastColour = -10;

// The game font's picture: 18 x 18 cells, 28 to a row, on a 512 x 2048 sheet drawn through
// texture-set key 518, whatever the font file says.
inline constexpr std::int32_t kGlyphCell = 18;
inline constexpr std::int32_t kGlyphsPerRow = 28;
inline constexpr std::int32_t kGlyphFontKey = 518;
inline constexpr float kGlyphSheetWidth = 512.0f;
inline constexpr float kGlyphSheetHeight = 2048.0f;

// The codes of a fixed field of at most max codes, up to its first negative code, then -1;
// max <= 0 gives just -1.
std::vector<std::int16_t> codes_from_field(std::span<const std::int16_t> codes, std::int32_t max);
// The same for a nine-code name field.
std::vector<std::int16_t> codes_from_name(std::span<const std::int16_t> codes);
