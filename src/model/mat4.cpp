/*
 * Fills in 4 x 4 matrices for moving, scaling, turning and blending. The move, scale and turn
 * builders start from the identity and overwrite just the elements they own, so nothing of out's
 * earlier contents remains.
 */
#include "model/mat4.h"

#include <cmath>
#include <cstddef>

Mat4& mat4_identity(Mat4& out)
{
    out = kMat4Identity;
    return out;
}

Mat4& mat4_translation(Mat4& out, float x, float y, float z)
{
    mat4_identity(out);
    out[12] = x;
    out[13] = y;
    out[14] = z;
    return out;
}

Mat4& mat4_scale(Mat4& out, float x, float y, float z)
{
    mat4_identity(out);
    out[0] = x;
    out[5] = y;
    out[10] = z;
    return out;
}

Mat4& mat4_rotation_x(Mat4& out, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    mat4_identity(out);
    out[5] = c;
    out[6] = s;
    out[9] = -s;
    out[10] = c;
    return out;
}

Mat4& mat4_rotation_y(Mat4& out, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    mat4_identity(out);
    out[0] = c;
    out[2] = -s;
    out[8] = s;
    out[10] = c;
    return out;
}

Mat4& mat4_rotation_z(Mat4& out, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    mat4_identity(out);
    out[0] = c;
    out[1] = s;
    out[4] = -s;
    out[5] = c;
    return out;
}

// Blending by element does not keep a rotation a rotation: halfway from the identity to a half
// turn about z, the x and y axes shrink to zero length.
Mat4& mat4_lerp(Mat4& out, const Mat4& a, const Mat4& b, float t)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}
