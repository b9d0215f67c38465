#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct Ui;

// Glyph code of a line break.
constexpr int16_t kGlyphLineBreak = -2;
// End code of a glyph-code text.
constexpr int16_t kGlyphEnd = -1;

// A UTF-8 text as the game font's glyph codes, without trailing end codes. Characters
// the font lacks give glyph 0.
std::vector<int16_t> ui_text_codes(const Ui& ui, std::string_view text);
