/*
 * Draws each shot by blending its snapshot with the preceding one, then handing matrix, age and
 * extent to the drawer for its kind. The drawers put their own scale and turns to the left of the
 * shot's matrix and append to the item list. The state is only read, so several frames or views
 * can be drawn from one step.
 */
#include "battle/effects/shot_models_draw.h"

#include <cmath>
#include <numbers>

#include "battle/effects/fx_draws.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "model/mat4_transform.h"
#include "model/vec3_ops.h"

namespace {

constexpr float kShotPi = std::numbers::pi_v<float>;
constexpr std::int32_t kBlastOuterModel = 1007;
constexpr std::int32_t kBlastCoreModel = 918;
constexpr std::int32_t kBeamModel = 933;
constexpr std::int32_t kFlameModel = 1011;
constexpr std::uint32_t kShotWhite = 0xFFFFFFFFu;

Mat4 shot_times(const Mat4& a, const Mat4& b)
{
    Mat4 out;
    return mat4_multiply(out, a, b);
}

Mat4 shot_scale(float x, float y, float z)
{
    Mat4 out;
    return mat4_scale(out, x, y, z);
}

Mat4 shot_rotation_y(float angle)
{
    Mat4 out;
    return mat4_rotation_y(out, angle);
}

void shot_blast_draw(const FxState& fx, const Mat4& m, float a, float e, const Mat4& view,
                     std::vector<DrawItem>& items)
{
    // The angle grows by pi/32 per unit of age, a full turn in 64. The second shell and the core
    // take the negative angle, so they turn against the outer shell.
    const float angle = kShotPi * a * 0.03125f;
    // The tint's top byte climbs from 0 to 128 over the first 20 units of age and then holds: age
    // 10 gives 64, which is 0x40FFFFFF.
    const std::uint32_t tint =
        a < 20.0f ? (std::uint32_t(std::int32_t(a / 20.0f * 128.0f)) << 24) | 0xFFFFFFu : 0x80FFFFFFu;
    // The gaps are fixed amounts, not proportions: with e at 1 the three widths are 2.0, 1.8 and
    // 1.7.
    const float inner = 2.0f * e - 0.2f;
    const float core = 2.0f * e - 0.3f;
    fx_model_draw(fx.assets, kBlastOuterModel,
                  shot_times(shot_times(shot_rotation_y(angle), shot_scale(2.0f * e, 4.0f * e, 2.0f * e)), m),
                  9, 32, tint, view, items);
    fx_model_draw(
        fx.assets, kBlastOuterModel,
        shot_times(shot_times(shot_rotation_y(-angle), shot_scale(inner, 4.0f * e - 0.2f, inner)), m), 9, 32,
        tint, view, items);
    fx_model_draw(fx.assets, kBlastCoreModel,
                  shot_times(shot_times(shot_rotation_y(-angle), shot_scale(core, core, core)), m), 9, 32,
                  tint, view, items);
}

void shot_beam_draw(const FxState& fx, const Mat4& m, float e, std::int32_t level, const Vec3f& eye,
                    const Mat4& view, std::vector<DrawItem>& items)
{
    const Vec3f t = mat4_translation_of(m);
    // The beam keeps its forward axis and is rolled about it towards the eye. The side vector is
    // perpendicular to both the axis and the line to the eye, and the second cross product
    // completes the frame.
    const Vec3f z{m[8], m[9], m[10]};
    const Vec3f v = vec3_sub(eye, t);
    const Vec3f side = vec3_cross(v, z);
    const Vec3f x = vec3_normalize(side);
    const Vec3f y = vec3_normalize(vec3_cross(z, side));
    const Vec3f zn = vec3_normalize(z);
    const Mat4 base = {x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, zn.x, zn.y, zn.z, 0.0f, t.x, t.y, t.z, 1.0f};
    Mat4 rx;
    Mat4 ry;
    Mat4 move;
    mat4_rotation_x(rx, kShotPi / 2.0f);
    mat4_rotation_y(ry, kShotPi / 2.0f);
    // The shift is half the extent because the scale on the left of it already stretches the
    // model's x by e.
    mat4_translation(move, -0.5f * e, 0.0f, 0.5f);
    const Mat4 placed =
        shot_times(shot_scale(e, 0.25f, 1.0f), shot_times(move, shot_times(rx, shot_times(ry, base))));
    // The multiplication sets all four bytes alike: level 3 gives 0x60606060. Level 8 would
    // overflow 32 bits, so everything above 7 takes full white.
    const std::uint32_t tint = level > 7 ? kShotWhite : std::uint32_t(level) * 0x20202020u;
    fx_model_draw(fx.assets, kBeamModel, placed, 9, 0x8020, tint, view, items);
}

void shot_look_draw(const FxState& fx, const Mat4& m, float a, std::int32_t look, const Vec3f& eye,
                    const Mat4& view, std::vector<DrawItem>& items)
{
    if (look < 0 || std::size_t(look) >= fx.tables.shot_looks.size())
        return;
    const ShotLook& l = fx.tables.shot_looks[std::size_t(look)];
    // Looks 16 and 17 use the shot's matrix without the half turn, and share bucket 9 with the
    // blasts, beams and flames.
    const bool tall = look == 16 || look == 17;
    const std::int32_t bucket = tall ? 9 : 2;
    Mat4 base;
    if (l.billboard)
        base = mat4_facing(mat4_translation_of(m), eye, 0.0f, 0.0f, 0.0f);
    else if (tall)
        base = m;
    else
        base = shot_times(shot_rotation_y(kShotPi), m);
    const Mat4 s = shot_times(shot_scale(l.scale, l.scale, l.scale), base);
    // A model takes precedence over a quad. The quad is faced to the eye again and takes just the
    // position from s.
    if (l.model != -1)
        fx_model_draw(fx.assets, l.model, s, bucket, 0, kShotWhite, view, items);
    else if (l.quad != -1)
        fx_quad_draw(fx.assets, l.quad, mat4_facing(mat4_translation_of(s), eye, 0.0f, 0.0f, 0.0f), 0x8020,
                     kShotWhite, bucket, view, items);
    // The flame comes on top of the model or quad. It is built on s, so it follows the look's
    // scale, and it spins pi/16 per unit of age, a full turn in 32.
    if (l.flame) {
        Mat4 spin;
        Mat4 lift;
        mat4_rotation_z(spin, a * kShotPi * 0.0625f);
        mat4_translation(lift, 0.0f, 0.0f, l.flame_z);
        const Mat4 flame =
            shot_times(spin, shot_times(shot_scale(l.flame_scale[0], l.flame_scale[1], l.flame_scale[2]),
                                        shot_times(lift, s)));
        fx_model_draw(fx.assets, kFlameModel, flame, 9, 0x8000, kShotWhite, view, items);
    }
}

} // namespace

void shot_models_draw(const FxState& fx, const Mat4& view, const Vec3f& eye, std::vector<DrawItem>& items,
                      float f)
{
    for (int i = 0; i < FxState::kShots; ++i) {
        const ShotModel& c = fx.shots[i];
        if (c.kind == 0)
            continue;
        const ShotModel& p = fx.shots_previous[i];
        Mat4 m = c.matrix;
        float a = c.age;
        float e = c.extent;
        // Blending needs the same kind and source slot in both snapshots. Otherwise a record taken
        // over by another fighter's shot would slide across from the old position; such a shot is
        // drawn at its current values. With f at 0.25, ages 4 and 5 give 4.25.
        if (p.kind == c.kind && p.source_slot == c.source_slot) {
            for (int column = 0; column < 4; ++column)
                for (int row = 0; row < 3; ++row) {
                    const std::size_t k = std::size_t(4 * column + row);
                    m[k] = p.matrix[k] + (c.matrix[k] - p.matrix[k]) * f;
                }
            a = p.age + (c.age - p.age) * f;
            e = p.extent + (c.extent - p.extent) * f;
        }
        switch (c.kind) {
        case 2:
            shot_blast_draw(fx, m, a, e, view, items);
            break;
        case 3:
            shot_beam_draw(fx, m, e, c.beam_level, eye, view, items);
            break;
        case 1:
            shot_look_draw(fx, m, a, c.look, eye, view, items);
            break;
        default:
            break;
        }
    }
}
