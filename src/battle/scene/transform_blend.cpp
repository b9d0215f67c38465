/*
 * Blends two rigid transforms by way of quaternions. Matrices are stored column by column, with
 * the translation in elements 12 to 14. transform_blend takes both rotations out with
 * quat_from_matrix, blends and normalises them, then writes a matrix back, so the two functions
 * must agree on the signs of the off-diagonal terms.
 */
#include "battle/scene/transform_blend.h"

#include <cmath>

namespace {

// Row r, column c.
float at(const Mat4& m, int r, int c)
{
    return m[std::size_t(c * 4 + r)];
}

} // namespace

Quat quat_from_matrix(const Mat4& m)
{
    const float m00 = at(m, 0, 0);
    const float m11 = at(m, 1, 1);
    const float m22 = at(m, 2, 2);
    const float t = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times the component it finds from the diagonal, choosing a large
    // one so that s stays away from zero. The identity has t = 3, giving s = 4 and w = 1; a half
    // turn about x has t = -1 and m00 = 1, giving s = 4 and x = 1.
    if (t > 0.0f) {
        const float s = 2.0f * std::sqrt(t + 1.0f);
        q.x = (at(m, 2, 1) - at(m, 1, 2)) / s;
        q.y = (at(m, 0, 2) - at(m, 2, 0)) / s;
        q.z = (at(m, 1, 0) - at(m, 0, 1)) / s;
        q.w = s / 4.0f;
    } else if (m00 >= m11 && m00 >= m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q.x = s / 4.0f;
        q.y = (at(m, 0, 1) + at(m, 1, 0)) / s;
        q.z = (at(m, 0, 2) + at(m, 2, 0)) / s;
        q.w = (at(m, 2, 1) - at(m, 1, 2)) / s;
    } else if (m11 >= m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q.x = (at(m, 0, 1) + at(m, 1, 0)) / s;
        q.y = s / 4.0f;
        q.z = (at(m, 1, 2) + at(m, 2, 1)) / s;
        q.w = (at(m, 0, 2) - at(m, 2, 0)) / s;
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q.x = (at(m, 0, 2) + at(m, 2, 0)) / s;
        q.y = (at(m, 1, 2) + at(m, 2, 1)) / s;
        q.z = s / 4.0f;
        q.w = (at(m, 1, 0) - at(m, 0, 1)) / s;
    }
    return q;
}

Mat4& transform_blend(Mat4& out, const Mat4& a, const Mat4& b, float fraction)
{
    const Quat qa = quat_from_matrix(a);
    Quat qb = quat_from_matrix(b);
    // q and -q are the same rotation; a negative dot product would send the blend the long way
    // round.
    if (qa.x * qb.x + qa.y * qb.y + qa.z * qb.z + qa.w * qb.w < 0.0f)
        qb = {-qb.x, -qb.y, -qb.z, -qb.w};
    float x = qa.x + (qb.x - qa.x) * fraction;
    float y = qa.y + (qb.y - qa.y) * fraction;
    float z = qa.z + (qb.z - qa.z) * fraction;
    float w = qa.w + (qb.w - qa.w) * fraction;
    // The straight blend cuts inside the unit sphere: halfway between no turn and 90 degrees the
    // length is about 0.924.
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    x /= length;
    y /= length;
    z /= length;
    w /= length;
    float t[3];
    for (int i = 0; i < 3; ++i)
        t[i] = a[std::size_t(12 + i)] + (b[std::size_t(12 + i)] - a[std::size_t(12 + i)]) * fraction;
    // a and b have been read in full by now, so out may be either of them.
    out = {1.0f - 2.0f * (y * y + z * z),
           2.0f * (x * y + z * w),
           2.0f * (x * z - y * w),
           0.0f,
           2.0f * (x * y - z * w),
           1.0f - 2.0f * (x * x + z * z),
           2.0f * (y * z + x * w),
           0.0f,
           2.0f * (x * z + y * w),
           2.0f * (y * z - x * w),
           1.0f - 2.0f * (x * x + y * y),
           0.0f,
           t[0],
           t[1],
           t[2],
           1.0f};
    return out;
}
