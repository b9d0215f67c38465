/*
 * Tests boxes against the view by taking their eight corners to clip space. box_in_view multiplies
 * the matrices and hands over to box_in_clip. The test errs towards drawing: a box outside near a
 * corner of the view can pass, since no single plane need have all eight corners beyond it.
 */
#include "battle/scene/view_culling.h"

#include <cmath>

bool box_in_view(const Vec3f& centre, const Vec3f& half, const Mat4& world, const Mat4& view_projection)
{
    if (half.x == 0.0f && half.y == 0.0f && half.z == 0.0f)
        return true;
    Mat4 m;
    mat4_multiply(m, world, view_projection);
    return box_in_clip(centre, half, m);
}

bool box_in_clip(const Vec3f& centre, const Vec3f& half, const Mat4& m)
{
    if (half.x == 0.0f && half.y == 0.0f && half.z == 0.0f)
        return true;
    // Per clip plane, how many corners lie beyond it: out when all eight do for one plane.
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of corner pick the sign on x, y and z: corner 5 is +x, -y, +z.
        const float p[3] = {centre.x + ((corner & 1) != 0 ? half.x : -half.x),
                            centre.y + ((corner & 2) != 0 ? half.y : -half.y),
                            centre.z + ((corner & 4) != 0 ? half.z : -half.z)};
        float c[4];
        for (int r = 0; r < 4; ++r)
            c[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
        for (int r = 0; r < 3; ++r) {
            // Dividing by the absolute w keeps the sign of the coordinate when w is negative: x =
            // 4 with w = -2 gives 2, not -2. With w zero the value is put beyond the plane on its
            // side.
            if (c[3] != 0.0f)
                c[r] /= std::fabs(c[3]);
            else
                c[r] = c[r] < 0.0f ? -2.0f : 2.0f;
        }
        beyond[0] += c[2] < -1.0f;
        beyond[1] += c[2] > 1.0f;
        beyond[2] += c[0] > 1.0f;
        beyond[3] += c[0] < -1.0f;
        beyond[4] += c[1] > 1.0f;
        beyond[5] += c[1] < -1.0f;
    }
    for (int count : beyond) {
        if (count == 8)
            return false;
    }
    return true;
}

bool point_in_box(const Vec3f& point, const Vec3f& centre, const Vec3f& half)
{
    return std::fabs(point.x - centre.x) < half.x && std::fabs(point.y - centre.y) < half.y &&
           std::fabs(point.z - centre.z) < half.z;
}
