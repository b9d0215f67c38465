#pragma once

#include <array>

// A 4 x 4 float matrix, column-major, for column vectors: element [4c + r] is column c, row r.
using Mat4 = std::array<float, 16>;

Mat4 mat4_identity();
// Identity with the translation in the last column.
Mat4 mat4_translation(float x, float y, float z);
// Rotations about one axis by angle radians.
Mat4 mat4_rotation_x(float angle);
Mat4 mat4_rotation_y(float angle);
Mat4 mat4_rotation_z(float angle);
// b * a: the transform that applies a first and then b.
Mat4 mat4_multiply(const Mat4& a, const Mat4& b);
