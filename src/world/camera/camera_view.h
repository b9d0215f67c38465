#pragma once

#include "world/fixed/fixed_point.h"

// Where a camera stands and the point it looks at, 16.16.
struct CameraView {
    fixed::Vec3 eye;
    fixed::Vec3 target;
};
