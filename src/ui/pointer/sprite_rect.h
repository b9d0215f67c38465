#pragma once

#include <cstdint>

// A rectangle of the 640 x 480 screen for the pointer's hit tests, with the global
// texture it follows (-1: none).
struct SpriteRect {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    std::int32_t texture = -1;

    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};
