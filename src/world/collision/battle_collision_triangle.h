#pragma once

#include <cstddef>
#include <cstdint>

#include "world/fixed/fixed_point.h"

// One stage triangle in the simulation's frame (z already negated): corners, unit
// normal (65536 = 1.0) and the surface type whose remainder by 1000 picks its bits.
struct BattleCollisionTriangle {
    fixed::Vec3 v0;
    fixed::Vec3 v1;
    fixed::Vec3 v2;
    fixed::Vec3 normal;
    std::int32_t type = 0;
};
static_assert(sizeof(BattleCollisionTriangle) == 52);
static_assert(offsetof(BattleCollisionTriangle, normal) == 36);
