#pragma once

#include <cstdint>

// One effects lamp as the scene lights with it: its place in the scene's orientation (z
// negated from drawing space), its faded colour and its reach.
struct LampLight {
    float position[3] = {};
    std::uint32_t colour = 0; // 0xAARRGGBB
    float radius = 0.0f;

    friend bool operator==(const LampLight&, const LampLight&) = default;
};
