#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"

// A point projected onto the screen: x and y in half-screens, depth 0 at the near plane.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t depth = -fixed::kOne;
    bool valid = false;
};
