#pragma once

#include <array>
#include <cstdint>

// One place command of a timeline frame: the part of a depth put where and how.
struct TimelinePlace {
    std::int32_t depth = 0;
    std::int32_t move = 0;                                  // 1 keeps the slot's part, 0 replaces it
    std::array<float, 4> matrix = {1.0f, 0.0f, 0.0f, 1.0f}; // a b c d: scale and rotation
    float x = 0.0f;                                         // in 640 x 480 units
    float y = 0.0f;
    std::array<float, 4> color = {1.0f, 1.0f, 1.0f, 1.0f}; // alpha, red, green, blue multipliers

    friend bool operator==(const TimelinePlace&, const TimelinePlace&) = default;
};
