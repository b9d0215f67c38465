#pragma once

#include <cstdint>

// An input code that drives a 2D axis; each component is shaped with its own scale and
// the one dead zone.
struct Axis2dBind {
    std::int32_t code = 0;
    std::int32_t axis = 0;
    float scale_x = 1.0f;
    float scale_y = 1.0f;
    float dead_zone = 0.0f;
};
