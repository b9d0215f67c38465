/*
 * Builds the float matrices for model nodes, cameras and simulation frames. They are stored column
 * by column, with the translation in elements 12 to 14, and mat4_multiply(out, a, b) applies a
 * first, so products are written in the order the steps act on a point.
 */
#include "model/scene_matrices.h"

#include <cmath>

#include "model/vec3_ops.h"
#include "packs/cooked_model_set.h"
#include "world/fixed/fixed_point.h"

namespace {

constexpr float kPi = 3.1415927f;
// The projection's depth terms: view depth 0.1 maps to 0 and 10000 to 1.
constexpr float kDepthScale = 1.00001f;
constexpr float kDepthOffset = -0.10000099f;

// w is 0 for an axis, which must not pick up the translation, and 1 for the origin.
void set_fixed_column(Mat4& m, int c, const std::int32_t (&v)[3], float w)
{
    m[4 * c] = fixed::to_float(v[0]);
    m[4 * c + 1] = fixed::to_float(v[1]);
    m[4 * c + 2] = fixed::to_float(v[2]);
    m[4 * c + 3] = w;
}

} // namespace

Mat4& part_local_matrix_build(Mat4& out, const ModelNode& node)
{
    // One scratch matrix serves all the steps, as each product is finished before the next refills
    // it.
    Mat4 step;
    mat4_scale(out, node.scale[0], node.scale[1], node.scale[2]);
    mat4_multiply(out, out, mat4_rotation_x(step, node.euler[0]));
    mat4_multiply(out, out, mat4_rotation_y(step, node.euler[1]));
    mat4_multiply(out, out, mat4_rotation_z(step, node.euler[2]));
    return mat4_multiply(
        out, out, mat4_translation(step, node.translation[0], node.translation[1], node.translation[2]));
}

SceneCamera& camera_view_matrix_build(SceneCamera& out, const Vec3f& eye, float yaw, float pitch,
                                      float aspect, float fov, float roll)
{
    // Yaw 0 and pitch 0 look along (0, 0, 1), which makes s (-1, 0, 0) and u (0, 1, 0). Pitch has
    // to stay short of a quarter turn either way, where f lines up with the up vector and s has no
    // direction.
    const Vec3f f{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    const Vec3f s = vec3_normalize(vec3_cross(f, Vec3f{0.0f, 1.0f, 0.0f}));
    const Vec3f u = vec3_cross(s, f);
    Mat4& view = out.view;
    // The rows are s, u and f, and the last column takes the eye to the origin: an eye at (0, 0,
    // -5) looking along +z puts the world origin at view depth 5.
    view = {s.x,
            u.x,
            f.x,
            0.0f,
            s.y,
            u.y,
            f.y,
            0.0f,
            s.z,
            u.z,
            f.z,
            0.0f,
            -vec3_dot(s, eye),
            -vec3_dot(u, eye),
            -vec3_dot(f, eye),
            1.0f};
    if (roll != 0.0f) {
        Mat4 turn;
        mat4_multiply(view, view, mat4_rotation_z(turn, roll));
    }
    // Half the field of view, in radians: 90 degrees gives t = 1, so with aspect 2 the x scale is
    // 0.5 and the y scale 1.
    const float t = std::tan(fov * kPi / 180.0f * 0.5f);
    out.projection = {};
    out.projection[0] = 1.0f / t / aspect;
    out.projection[5] = 1.0f / t;
    out.projection[10] = kDepthScale;
    // Copies view z into w, which makes the later divide a perspective one.
    out.projection[11] = 1.0f;
    out.projection[14] = kDepthOffset;
    out.eye = eye;
    return out;
}

Mat4& mat4_from_fixed(Mat4& out, const FixedFrame& fixed)
{
    set_fixed_column(out, 0, fixed.x_axis, 0.0f);
    set_fixed_column(out, 1, fixed.y_axis, 0.0f);
    set_fixed_column(out, 2, fixed.z_axis, 0.0f);
    set_fixed_column(out, 3, fixed.origin, 1.0f);
    return out;
}
