#pragma once

#include <cstdint>

// One cubic Bezier piece of a flight route: control points p0..p3.
struct RouteSegment {
    std::int32_t points[4][3] = {};
};
