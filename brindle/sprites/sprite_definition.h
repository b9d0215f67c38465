#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brindle/sprites/sprite_frame.h"

// A framework sprite: an image with its frames, frame rate, looping, pivot and world
// offset. One read from a manifest or made from an image has at least one frame.
struct SpriteDefinition {
    std::string name;
    std::string image; // as written in the manifest
    std::vector<SpriteFrame> frames;
    bool loop = false;
    float fps = 0.0f;
    std::array<std::int32_t, 2> pivot_px{-1, -1}; // -1, -1: none given
    std::array<float, 2> world_offset{0.0f, 0.0f};

    friend bool operator==(const SpriteDefinition&, const SpriteDefinition&) = default;
};

// The sprite of a bare image: that name and image and one all-zero frame.
SpriteDefinition sprite_from_image(const std::string& name, const std::string& image);
