#pragma once

#include <cstdint>

// One muzzle of a weapon part: a point in the frame of a posed weapon node.
struct MuzzleEntry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t node = 0;
};
