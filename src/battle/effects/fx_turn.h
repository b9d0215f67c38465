#pragma once

#include "model/vec3f.h"

// A vector turned about one axis by angle radians, as mat4_rotation_x, _y and _z turn it,
// without building the matrix.
Vec3f fx_turn_x(const Vec3f& v, float angle);
Vec3f fx_turn_y(const Vec3f& v, float angle);
Vec3f fx_turn_z(const Vec3f& v, float angle);
