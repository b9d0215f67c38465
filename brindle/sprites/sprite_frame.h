#pragma once

#include <cstdint>

// One frame rectangle of a sprite's image, in pixels. All zero when no frame was given.
struct SpriteFrame {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    float extra = 0.0f; // a manifest frame's optional fifth value

    friend bool operator==(const SpriteFrame&, const SpriteFrame&) = default;
};
