#pragma once

#include <cstdint>
#include <vector>

#include "base/sprite_quad.h"

// Quads a screen queued in an earlier update, to queue again while what they were drawn from
// stays; the Ui's overlay and view, which every quad takes, are kept beside them.
struct KeptQuads {
    bool valid = false;
    bool overlay = false;
    std::int32_t view = -1;
    std::vector<SpriteQuad> quads;
};
