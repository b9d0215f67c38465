#pragma once

#include <cstdint>

// A rigid 3x4 transform in 16.16: the x, y and z axis columns, then the origin.
struct FixedFrame {
    std::int32_t x_axis[3];
    std::int32_t y_axis[3];
    std::int32_t z_axis[3];
    std::int32_t origin[3];
};
static_assert(sizeof(FixedFrame) == 48);
