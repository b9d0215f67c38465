#pragma once

#include <cstdint>

#include "world/data/motion_curve.h"

// Root motion of one motion slot along the model's x and z axes.
struct RootMotionSlot {
    MotionCurve x;
    MotionCurve z;
    std::uint8_t valid = 0;
};
