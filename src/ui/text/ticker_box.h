#pragma once

#include <cstdint>
#include <vector>

#include "ui/text/ticker_glyphs.h"

// One line of glyph codes scrolling left through a clip rectangle, repeating seamlessly.
struct TickerBox {
    std::vector<std::int16_t> codes; // without a trailing -1
    std::int32_t x = 0;              // where the text starts, before scrolling
    std::int32_t y = 0;
    std::int32_t scroll = 0; // pixels scrolled, kept within the text's width
    std::int32_t clip_left = 0;
    std::int32_t clip_top = 0;
    std::int32_t clip_right = 0;
    std::int32_t clip_bottom = 0;
    TickerGlyphs glyphs; // ui_draw_text_box's, made again when what they follow changes
};
