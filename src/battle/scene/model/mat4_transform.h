#pragma once

#include "battle/scene/model/mat4.h"
#include "battle/scene/model/vec3f.h"

// M * (p, 1), divided by its w unless w is exactly 0 (a w that is not a number divides too).
Vec3f point_transform_project(const Vec3f& p, const Mat4& m);
// x * column 0 + y * column 1 + z * column 2: turns a direction, no translation, no divide.
Vec3f mat4_transform_vector(const Vec3f& v, const Mat4& m);
// (m[12], m[13], m[14]).
Vec3f mat4_translation_of(const Mat4& m);
