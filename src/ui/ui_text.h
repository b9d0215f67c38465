#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct Ui;

// A UTF-8 text with {tags} as the game font's codes (encode_game_text through the Ui's
// font), without the end codes at its end.
std::vector<std::uint16_t> ui_text_codes(const Ui& ui, std::string_view text);

struct TextDraw;

// The width of glyph codes in the game font: each glyph's advance, 18 for a code without one.
std::int32_t text_codes_width(const Ui& ui, const std::vector<std::uint16_t>& codes);
// Draws glyph codes with a game font from (x, y) at a size and pitch in a colour on a layer.
void ui_draw_text(Ui& ui, const std::vector<std::uint16_t>& codes, float x, float y, std::int32_t font,
                  std::int32_t size, std::int32_t pitch, std::uint32_t colour, std::int32_t layer);
