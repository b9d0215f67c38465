#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"

// The nearest face of a prop mesh a segment crossed: face, distance from the start, point.
struct MeshHit {
    std::int32_t face = -1;
    std::int32_t distance = 0;
    fixed::Vec3 point;
};
