/*
 * Turns a direction into a rotation by two cross products.
 */
#include "battle/effects/fx_orientation.h"

#include "model/vec3_ops.h"

Mat4& fx_orientation(Mat4& out, std::int32_t mode, const Vec3f& direction)
{
    Vec3f d = direction;
    if (mode == 1) {
        d.y *= 0.1f;
        d = vec3_normalize(d);
    }
    // Up changes to z when d is nearly vertical, where y cross d would vanish: d.y = 0.95 squares
    // to 0.9025 and takes z.
    const Vec3f up = d.y * d.y < 0.9f ? Vec3f{0.0f, 1.0f, 0.0f} : Vec3f{0.0f, 0.0f, 1.0f};
    const Vec3f x = vec3_normalize(vec3_cross(up, d));
    const Vec3f y = vec3_normalize(vec3_cross(d, x));
    const Vec3f z = vec3_cross(x, y);
    out = {y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, x.x, x.y, x.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    return out;
}

Mat4& fx_orientation_plain(Mat4& out, const Vec3f& direction)
{
    return fx_orientation(out, 0, direction);
}
