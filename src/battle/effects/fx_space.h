#pragma once

#include <cstdint>

#include "model/mat4.h"
#include "model/vec3f.h"

namespace fixed {
struct Vec3;
}

// The simulation's 16.16 space has its z axis the other way from the drawing side's.

// A World point or vector in drawing space: (x, y, -z) / 65536.
Vec3f fixed_to_draw_vec3(std::int32_t x, std::int32_t y, std::int32_t z);
Vec3f fixed_to_draw_vec3(const std::int32_t (&v)[3]);
Vec3f fixed_to_draw_vec3(const fixed::Vec3& v);
// A matrix built in one of the two spaces, in the other: for an affine matrix S * m * S with
// S = diag(1, 1, -1, 1).
Mat4 mat4_mirror_z(const Mat4& m);
// A quad standing at p turned to the eye e: its z axis along p - e, its x axis level
// (up cross (p - e)), and its origin moved by a, b, c along x, y and z.
Mat4 mat4_facing(const Vec3f& p, const Vec3f& e, float a, float b, float c);
