#pragma once

#include <cstdint>

// One sprite's pop-in: it stretches out as a thin line for `grow` ticks, then opens up
// (travelling from x0, y0 when moving) until `total`.
struct PopTimer {
    std::int32_t start = -1; // Ui tick of the start; -1 not started
    std::int32_t grow = 0;
    std::int32_t total = 0;
    std::int32_t sprite = -1; // global texture; below 0 draws nothing
    bool moving = false;
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    float sx = 1.0f; // full-size scale
    float sy = 1.0f;
};
