#pragma once

#include <cstdint>

// A rotation as a quaternion in 16.16, x, y, z then w; a unit quaternion has length 65536.
struct FixedQuat {
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    std::int32_t w;
    friend bool operator==(const FixedQuat&, const FixedQuat&) = default;
};
static_assert(sizeof(FixedQuat) == 16);
