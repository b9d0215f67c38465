#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"

// Where a segment crosses a triangle's plane.
struct SegmentCrossing {
    bool hit = false;
    fixed::Vec3 point;
    std::int32_t t = 0; // 16.16 fraction of the segment
};
