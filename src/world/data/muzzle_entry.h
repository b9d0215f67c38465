#pragma once

#include <cstdint>

// A muzzle of a weapon: a point in the frame of one of its mount's blocks.
struct MuzzleEntry {
    std::int32_t point[3] = {0, 0, 0};
    std::int32_t node = -1;
};
static_assert(sizeof(MuzzleEntry) == 16);
