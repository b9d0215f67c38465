#pragma once

#include <cstdint>

// An input code that drives a 1D axis, shaped by shape_axis.
struct Axis1dBind {
    std::int32_t code = 0;
    std::int32_t axis = 0;
    float scale = 1.0f;
    float dead_zone = 0.0f;
};
