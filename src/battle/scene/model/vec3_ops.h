#pragma once

#include "battle/scene/model/vec3f.h"

float vec3_length(const Vec3f& a);
Vec3f vec3_add(const Vec3f& a, const Vec3f& b);
Vec3f vec3_sub(const Vec3f& a, const Vec3f& b);
Vec3f vec3_scale(const Vec3f& a, float s);
Vec3f vec3_cross(const Vec3f& a, const Vec3f& b);
float vec3_dot(const Vec3f& a, const Vec3f& b);
// a at length 1; a zero vector is returned unchanged.
Vec3f vec3_normalize(const Vec3f& a);
