#pragma once

#include <cstdint>
#include <vector>

#include "world/fixed/fixed_point.h"

// One node of a route graph: its spline is a start point, then per cubic segment two
// control points and an end point (3 x segments + 1 points).
struct RouteNode {
    std::int32_t id = 0;
    std::int32_t kind = 3;
    std::vector<std::int32_t> links; // node indices
    std::int32_t segments = 0;
    std::vector<fixed::Vec3> points;
};
