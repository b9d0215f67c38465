#pragma once

#include <cstdint>

#include "base/sprite_quad.h"

// A submitted sprite with the renderer texture its producer's index resolved to.
struct SpriteRecord {
    SpriteQuad quad;
    std::int32_t texture = -1; // -1: untextured, drawn with the white texture
    std::int32_t tex_px_w = 1; // that texture's size in pixels
    std::int32_t tex_px_h = 1;

    friend bool operator==(const SpriteRecord&, const SpriteRecord&) = default;
};
