/*
 * Carries simulation values into drawing space and builds quads that face the eye. The
 * fixed_to_draw_vec3 forms all end in the first, which holds the z flip.
 */
#include "battle/effects/fx_space.h"

#include "model/vec3_ops.h"
#include "world/fixed/fixed_point.h"

Vec3f fixed_to_draw_vec3(std::int32_t x, std::int32_t y, std::int32_t z)
{
    return {fixed::to_float(x), fixed::to_float(y), -fixed::to_float(z)};
}

Vec3f fixed_to_draw_vec3(const std::int32_t (&v)[3])
{
    return fixed_to_draw_vec3(v[0], v[1], v[2]);
}

Vec3f fixed_to_draw_vec3(const fixed::Vec3& v)
{
    return fixed_to_draw_vec3(v.x, v.y, v.z);
}

// Element 10 lies in both the negated row and column, so its sign stays. A second call gives m
// back.
Mat4 mat4_mirror_z(const Mat4& m)
{
    Mat4 out = m;
    // Elements [4 * column + row]: (0, 2), (1, 2), (2, 0), (2, 1) and (3, 2).
    for (const int at : {2, 6, 8, 9, 14})
        out[std::size_t(at)] = -out[std::size_t(at)];
    return out;
}

Mat4 mat4_facing(const Vec3f& p, const Vec3f& e, float a, float b, float c)
{
    const Vec3f up{0.0f, 1.0f, 0.0f};
    const Vec3f d = vec3_sub(p, e);
    // Needs p and e apart in x or z; otherwise d is parallel to up and side is zero.
    const Vec3f side = vec3_cross(up, d);
    const Vec3f z = vec3_normalize(d);
    const Vec3f x = vec3_normalize(side);
    const Vec3f y = vec3_normalize(vec3_cross(d, side));
    const Vec3f origin =
        vec3_add(vec3_add(vec3_add(p, vec3_scale(x, a)), vec3_scale(y, b)), vec3_scale(z, c));
    return {x.x, x.y, x.z, 0.0f, y.x,      y.y,      y.z,      0.0f,
            z.x, z.y, z.z, 0.0f, origin.x, origin.y, origin.z, 1.0f};
}
