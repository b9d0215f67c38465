/*
 * Rotates a vector about one axis and leaves that axis's component alone. A positive quarter turn
 * takes y to z about x, z to x about y, and x to y about z.
 */
#include "battle/effects/fx_turn.h"

#include <cmath>

Vec3f fx_turn_x(const Vec3f& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

Vec3f fx_turn_y(const Vec3f& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x + s * v.z, v.y, c * v.z - s * v.x};
}

Vec3f fx_turn_z(const Vec3f& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}
