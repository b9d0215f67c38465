#pragma once

#include "model/mat4.h"
#include "model/vec3f.h"

// M * (p, 1), divided by its w unless w is exactly 0 (a w that is not a number divides too).
inline Vec3f point_transform_project(const Vec3f& p, const Mat4& m)
{
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (w == 0.0f)
        return {x, y, z};
    return {x / w, y / w, z / w};
}

// x * column 0 + y * column 1 + z * column 2: turns a direction, no translation, no divide.
inline Vec3f mat4_transform_vector(const Vec3f& v, const Mat4& m)
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// (m[12], m[13], m[14]).
inline Vec3f mat4_translation_of(const Mat4& m)
{
    return {m[12], m[13], m[14]};
}
