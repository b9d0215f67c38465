#include "battle/effects/fx_marks.h"

#include <numbers>

#include "battle/effects/fx_state.h"
#include "model/vec3_ops.h"

void fx_mark_add(FxState& fx, std::int32_t kind, const Vec3f& normal, const Vec3f& position, float scale)
{
    const Vec3f n = vec3_scale(normal, -1.0f);
    Vec3f side = vec3_cross(Vec3f{0.0f, 1.0f, 0.0f}, n);
    // A mark on level ground or a ceiling has its normal along the up axis, which would leave
    // it without sides: then the sides are taken about z.
    if (vec3_dot(side, side) < 1e-12f)
        side = vec3_cross(Vec3f{0.0f, 0.0f, 1.0f}, n);
    const Vec3f x = vec3_normalize(side);
    const Vec3f y = vec3_normalize(vec3_cross(n, side));
    const Vec3f z = vec3_normalize(n);
    const Mat4 place = {x.x, x.y, x.z, 0.0f, y.x,        y.y,        y.z,        0.0f,
                        z.x, z.y, z.z, 0.0f, position.x, position.y, position.z, 1.0f};
    Mat4 spin;
    mat4_rotation_z(spin, fx.mark_angle);
    Mat4 size;
    mat4_scale(size, scale, scale, scale);
    Mat4 spun;
    mat4_multiply(spun, spin, size); // the spin first, then the size
    FxMark& mark = fx.marks[std::size_t(fx.mark_next)];
    mark.kind = kind;
    mat4_multiply(mark.matrix, spun, place);

    fx.mark_next = (fx.mark_next + 1) % FxState::kMarks;
    constexpr float kTurn = 2.0f * std::numbers::pi_v<float>;
    fx.mark_angle += 1.0f;
    if (fx.mark_angle >= kTurn)
        fx.mark_angle -= kTurn;
    else if (fx.mark_angle <= -kTurn)
        fx.mark_angle += kTurn;
    if (fx.mark_count <= 99)
        fx.mark_count += 1;
}
