#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/layouts/layout_sprite.h"
#include "ui/layouts/number_font_entry.h"
#include "ui/text/text_layer.h"

// One data table of a layout file, as its row type reads it.
struct LayoutTable {
    std::string name;
    std::string layout;   // the row type name
    std::uint32_t va = 0; // where the table sat in the game's executable
    std::int32_t count = 0;
    std::vector<double> values; // numeric values, then the words of Words_ rows
    std::vector<std::string> strings;
    std::vector<LayoutSprite> sprites;
    std::vector<TextLayer> text_layers;
    std::vector<NumberFontEntry> font_rows; // one entry per NumberFontEntry row
    // Generic rows: per row, each element's number and text at the same index.
    std::vector<std::vector<double>> row_numbers;
    std::vector<std::vector<std::string>> row_texts;
};
