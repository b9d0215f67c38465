#pragma once

#include "model/mat4.h"
#include "model/vec3f.h"

// Right-handed rotation by angle radians about axis, normalised first. A zero axis leaves
// the cosine times the identity, as the formula gives.
Mat4 mat4_axis_angle(const Vec3f& axis, float angle);
