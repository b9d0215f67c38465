#pragma once

#include <cstdint>

#include "world/fixed/fixed_point.h"

// A moving sphere the body queries push out of the stage, updated in place.
struct CollisionBody {
    fixed::Vec3 position;
    fixed::Vec3 previous_position; // read by the box query only
    fixed::Vec3 velocity;
    std::int32_t radius = 0;
    std::int32_t restitution = 0; // 65536 = full bounce
    std::int32_t spare = 0;
};
