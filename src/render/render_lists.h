#pragma once

#include <vector>

#include "render/sprite_draw.h"

// What the menus hand the renderer for one frame.
struct RenderLists {
    std::vector<SpriteDraw> sprites;
};
