#pragma once

#include <cstdint>

// One menu sprite of the 640 x 480 virtual screen.
struct SpriteDraw {
    std::int32_t texture = -1; // -1: none
    float x = 0.0f;
    float y = 0.0f;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float alpha = 1.0f;
    friend bool operator==(const SpriteDraw&, const SpriteDraw&) = default;
};
