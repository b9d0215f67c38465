#pragma once

#include "model/vec3f.h"

// (1, 0, 0) turned about x, then y, then z by the angles in radians: the direction of a
// particle force.
Vec3f particle_force_direction(float x, float y, float z);
