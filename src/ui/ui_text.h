#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/glyph_codes.h"

struct Ui;

// A UTF-8 text as the game font's glyph codes (glyph_codes through the Ui's glyph map).
std::vector<int16_t> ui_text_codes(const Ui& ui, std::string_view text);
