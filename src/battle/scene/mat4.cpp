/*
 * Builds and combines 4 x 4 transforms, each returned by value. The constructors start from the
 * identity and overwrite just the elements they need.
 */
#include "battle/scene/mat4.h"

#include <cmath>

Mat4 mat4_identity()
{
    return {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}

Mat4 mat4_translation(float x, float y, float z)
{
    Mat4 out = mat4_identity();
    out[12] = x;
    out[13] = y;
    out[14] = z;
    return out;
}

Mat4 mat4_rotation_x(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Mat4 out = mat4_identity();
    out[5] = c;
    out[6] = s;
    out[9] = -s;
    out[10] = c;
    return out;
}

// A positive angle turns +z towards +x.
Mat4 mat4_rotation_y(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Mat4 out = mat4_identity();
    out[0] = c;
    out[2] = -s;
    out[8] = s;
    out[10] = c;
    return out;
}

Mat4 mat4_rotation_z(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Mat4 out = mat4_identity();
    out[0] = c;
    out[1] = s;
    out[4] = -s;
    out[5] = c;
    return out;
}

// Column c of the result is b applied to column c of a. With a quarter turn about z as a and a
// translation by (5, 0, 0) as b, the point (1, 0, 0) goes to (0, 1, 0) and then (5, 1, 0).
Mat4 mat4_multiply(const Mat4& a, const Mat4& b)
{
    Mat4 out{};
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += b[4 * k + r] * a[4 * c + k];
            out[4 * c + r] = sum;
        }
    }
    return out;
}
