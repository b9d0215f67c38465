#pragma once

#include <array>
#include <vector>

#include "ui/layouts/layout_sprite.h"

// The garage layout's numbers and fixed sprites the screen draws every update, read from
// their tables on its first drawing and kept: the layout files stay for the run, so the
// updates needn't find the tables by name again.
struct GarageLayoutNumbers {
    bool read = false;
    std::array<double, 16> category_places{}; // value 2k: kind k's list header
    std::array<double, 12> card_rows_y{};     // by kind, the comparison column's first row
    std::array<double, 10> plates{};          // by garage
    std::array<double, 26> assemble_points{}; // 2i + 1, 2i + 2: item i's disabled mark
    std::vector<LayoutSprite> sprites;        // the fixed sprites, up to the first negative one
};
