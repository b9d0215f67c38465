/*
 * Fills the upper three by three block from Rodrigues' formula and leaves the rest of the identity
 * alone, so the result has no translation; the normalised axis keeps the turn free of scaling.
 */
#include "battle/effects/mat4_axis_angle.h"

#include <cmath>

#include "model/vec3_ops.h"

Mat4 mat4_axis_angle(const Vec3f& axis, float angle)
{
    const Vec3f a = vec3_normalize(axis);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    // Element [4 * column + row] of c I + s [a]x + t a a^T.
    Mat4 m = kMat4Identity;
    m[0] = c + t * a.x * a.x;
    m[1] = t * a.x * a.y + s * a.z;
    m[2] = t * a.x * a.z - s * a.y;
    m[4] = t * a.x * a.y - s * a.z;
    m[5] = c + t * a.y * a.y;
    m[6] = t * a.y * a.z + s * a.x;
    m[8] = t * a.x * a.z + s * a.y;
    m[9] = t * a.y * a.z - s * a.x;
    m[10] = c + t * a.z * a.z;
    return m;
}
