#pragma once

#include <cstdint>

// Cell indices of a point in a collision grid.
struct CollisionCell {
    std::int32_t ix = -1;
    std::int32_t iy = -1;
    std::int32_t iz = -1;
    bool in_range = false;
    friend bool operator==(const CollisionCell&, const CollisionCell&) = default;
};
