#pragma once

#include <vector>

#include "battle/hud/hud_layout_row.h"
#include "ui/layouts/layout_sprite.h"

namespace hud {

// One table of a layout file as the HUD reads it: a "SpriteSlot" table fills `sprites`
// (the menu's own sprite rows), any other fills `rows`, never both.
struct HudLayoutTable {
    std::vector<HudLayoutRow> rows;
    std::vector<LayoutSprite> sprites;
    std::vector<double> values; // the numbers of the values list; quoted strings dropped
};

} // namespace hud
