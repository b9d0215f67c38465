#pragma once

#include <cstdint>

// One sprite a screen asks for on the 640 x 480 virtual screen, as ui_sprite fills it.
// Positions are screen units, source corners texels of the texture.
struct SpriteDraw {
    std::int32_t key = -2; // 0x10000 + global texture index; -2: no such texture
    float src_x0 = 0.0f;
    float src_y0 = 0.0f;
    float src_x1 = 0.0f;
    float src_y1 = 0.0f;
    float sheet_w = 1.0f; // the texture's size, turning texels into texture coordinates
    float sheet_h = 1.0f;
    float x = 0.0f; // top-left, or the centre with flag 0x8
    float y = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float pivot_x = 0.0f; // rotation centre from the sprite's centre
    float pivot_y = 0.0f;
    float angle = 0.0f;
    std::int32_t blend = 257; // draw-order key
    std::uint32_t color = 0xFFFFFFFFu;
    float alpha = 1.0f;
    std::uint32_t flags = 4;

    friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};
