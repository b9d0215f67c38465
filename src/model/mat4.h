#pragma once

#include <array>

// A 4 x 4 float matrix, column-major, for column vectors: element [4c + r] is column c, row r.
// Columns 0 to 2 are the images of the axes, elements 12 to 14 the translation.
using Mat4 = std::array<float, 16>;

inline constexpr Mat4 kMat4Identity = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f,
                                       0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// Every builder writes the whole of out and returns it.
Mat4& mat4_identity(Mat4& out);
// Identity with the translation in the last column.
Mat4& mat4_translation(Mat4& out, float x, float y, float z);
// The diagonal (x, y, z, 1).
Mat4& mat4_scale(Mat4& out, float x, float y, float z);
// Right-handed rotations about one axis by angle radians: about y, +z turns towards +x.
Mat4& mat4_rotation_x(Mat4& out, float angle);
Mat4& mat4_rotation_y(Mat4& out, float angle);
Mat4& mat4_rotation_z(Mat4& out, float angle);
// a + (b - a) * t, element by element. out may be a or b.
Mat4& mat4_lerp(Mat4& out, const Mat4& a, const Mat4& b, float t);
// out = b * a: the transform that applies a first and then b. out may be a or b. Inline: the
// scene frame makes tens of thousands a frame.
inline Mat4& mat4_multiply(Mat4& out, const Mat4& a, const Mat4& b)
{
    // Column c of the product is b applied to column c of a; built aside so that out may
    // be a or b.
    Mat4 product;
    for (int c = 0; c < 4; ++c) {
        const float x = a[4 * c];
        const float y = a[4 * c + 1];
        const float z = a[4 * c + 2];
        const float w = a[4 * c + 3];
        for (int r = 0; r < 4; ++r)
            product[4 * c + r] = b[r] * x + b[4 + r] * y + b[8 + r] * z + b[12 + r] * w;
    }
    out = product;
    return out;
}
