#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ui/sprites/sprite_draw.h"

struct FontAtlas;
struct Ui;

// A UTF-8 text with {tags} as the game font's signed glyph codes (encode_game_text through
// the Ui's font), without the end codes at its end.
std::vector<std::int16_t> ui_text_codes(const Ui& ui, std::string_view text);

// How far the pen moves after a code at natural size: its advance, 18 for a negative code or
// one past the font's table.
std::int32_t glyph_advance(const FontAtlas& font, std::int16_t code);
// The request for glyph code (0 and above) with its cell's drawn part at (x, y): scale 1,
// blend 257, white, flags 0.
SpriteDraw glyph_sprite(const FontAtlas& font, std::int16_t code, float x, float y);

// The width in pixels at natural size of the codes up to the first -1: every code's advance.
std::int32_t text_codes_width(const Ui& ui, std::span<const std::int16_t> codes);
// Draws glyph codes from (x, y), one sprite per glyph on blend 257 + layer, each 18 x 18 cell
// drawn w x h, consuming at most max_codes codes (colour codes are free). Of flags only the
// pulse and blink flags reach the sprites.
void ui_draw_text(Ui& ui, std::span<const std::int16_t> codes, std::int32_t x, std::int32_t y,
                  std::int32_t layer, std::int32_t w, std::int32_t h, std::uint32_t colour,
                  std::int32_t max_codes, std::uint32_t flags);
