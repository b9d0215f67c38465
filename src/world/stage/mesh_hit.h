#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"

// The nearest face a segment crossed on a prop's mesh.
struct MeshHit {
    fixed::Vec3 point;
    std::int32_t face = -1;
    std::int32_t distance = 0; // from the shifted start
};
