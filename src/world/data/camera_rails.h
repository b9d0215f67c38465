#pragma once

#include <cstdint>
#include <vector>

#include "world/fixed/fixed_point.h"

// A stage's fixed camera positions, grouped into zones the rail camera picks among.
struct CameraRails {
    static constexpr int kZones = 5;
    struct Zone {
        std::int32_t first = 0;
        std::int32_t end = 0; // one past the last point
    };

    std::int32_t stage = 0;
    std::vector<fixed::Vec3> points;
    Zone zones[kZones];
};
