/*
 * Builds the rotation rows from cross products with world up, then the translation.
 */
#include "battle/scene/stage_matrices.h"

#include "model/vec3_ops.h"

Mat4& billboard_matrix_build(Mat4& out, const Vec3f& point, const Vec3f& eye, float offset)
{
    const Vec3f d = vec3_sub(point, eye);
    const Vec3f up{0.0f, 1.0f, 0.0f};
    // With eye (0, 0, 5) and point at the origin, d is (0, 0, -5), x is (1, 0, 0) and y is (0, 1,
    // 0).
    const Vec3f x = vec3_normalize(vec3_cross(d, up));
    const Vec3f y = vec3_normalize(vec3_cross(d, vec3_cross(up, d)));
    const Vec3f forward = vec3_normalize(d);
    const Vec3f at = vec3_add(point, vec3_scale(forward, offset));
    out = {x.x,        x.y,        x.z,        0.0f, y.x,  y.y,  y.z,  0.0f,
           -forward.x, -forward.y, -forward.z, 0.0f, at.x, at.y, at.z, 1.0f};
    return out;
}
