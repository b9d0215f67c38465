#pragma once

#include "world/fixed/fixed_point.h"

// The point and unit axes a shot leaves a muzzle with, 16.16.
struct MuzzleFrame {
    fixed::Vec3 right;
    fixed::Vec3 up;
    fixed::Vec3 forward;
    fixed::Vec3 point;
};
static_assert(sizeof(MuzzleFrame) == 48);
