#pragma once

#include <cmath>

#include "battle/scene/model/vec3f.h"

// The vec3 operations of the scene model, inline for the particle loops (a full pool runs
// them some hundred thousand times an update); the same arithmetic in the same order.

inline Vec3f fx_add(const Vec3f& a, const Vec3f& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vec3f fx_sub(const Vec3f& a, const Vec3f& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vec3f fx_scale(const Vec3f& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}

inline float fx_dot(const Vec3f& a, const Vec3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline float fx_length(const Vec3f& a)
{
    return std::sqrt((a.x * a.x + a.y * a.y) + a.z * a.z);
}

// A zero vector is returned unchanged.
inline Vec3f fx_normalize(const Vec3f& a)
{
    const float length = fx_length(a);
    if (!(length > 0.0f))
        return a;
    return fx_scale(a, 1.0f / length);
}
