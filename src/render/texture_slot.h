#pragma once

#include <cstdint>

// An entry of a sprite producer's texture table: the renderer texture its index stands for.
struct TextureSlot {
    std::int32_t handle = -1; // renderer texture id; -1: not loaded
    std::int32_t width = 1;   // pixels
    std::int32_t height = 1;

    friend bool operator==(const TextureSlot&, const TextureSlot&) = default;
};
