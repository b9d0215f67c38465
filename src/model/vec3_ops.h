#pragma once

#include <cmath>

#include "model/vec3f.h"

// Inline: the scene frame runs them for every part and primitive.
inline float vec3_length(const Vec3f& a)
{
    return std::sqrt((a.x * a.x + a.y * a.y) + a.z * a.z);
}

inline Vec3f vec3_add(const Vec3f& a, const Vec3f& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vec3f vec3_sub(const Vec3f& a, const Vec3f& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vec3f vec3_scale(const Vec3f& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}

inline Vec3f vec3_cross(const Vec3f& a, const Vec3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float vec3_dot(const Vec3f& a, const Vec3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// a at length 1; a zero vector is returned unchanged.
inline Vec3f vec3_normalize(const Vec3f& a)
{
    const float length = vec3_length(a);
    if (!(length > 0.0f))
        return a;
    return vec3_scale(a, 1.0f / length);
}
