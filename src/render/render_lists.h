#pragma once

#include <vector>

#include "render/sprite_quad.h"

// What the menus hand the renderer for one frame.
struct RenderLists {
    std::vector<SpriteQuad> sprites;
};
