#pragma once

#include "world/fixed/fixed_point.h"

// Where a weapon's muzzle points from and to, 16.16.
struct UnitPose {
    fixed::Vec3 direction; // unit
    fixed::Vec3 position;
};
