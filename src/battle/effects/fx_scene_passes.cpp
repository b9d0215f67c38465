/*
 * Turns what the last effects update left in the state into draw items for one view, reading the
 * state without changing it. Each pass walks its own list, builds a matrix for each piece and
 * hands it to a draw helper together with pass.items. Sprites are blended between two updates by
 * pass.t, while marks and models stand where they were placed. Quads are turned to pass.eye here,
 * so each view needs its own run.
 */
#include "battle/effects/fx_scene_passes.h"

#include <algorithm>

#include "battle/effects/fx_colour_fade.h"
#include "battle/effects/fx_draws.h"
#include "battle/effects/fx_space.h"
#include "battle/effects/fx_state.h"
#include "world/fixed/int_ops.h"

namespace {

constexpr std::int32_t kPassBucketSprites = 9;
constexpr std::int32_t kPassBucketMarks = 8;
constexpr std::int32_t kMarkTextureScorch = 219;
constexpr std::int32_t kMarkTextureOther = 260;
constexpr std::uint32_t kMarkFlags = 0x10400u;
constexpr std::uint32_t kFacingModelFlags = 0x8020u;
constexpr std::int32_t kModelSecondQuad = 1011;
constexpr std::uint32_t kModelSecondQuadFlags = 0x8000u;

Vec3f scene_pass_translation(const Mat4& m)
{
    return {m[12], m[13], m[14]};
}

} // namespace

void fx_sprites_draw(const FxState& fx, const FxViewPass& pass)
{
    const std::vector<SpriteKind>& kinds = fx.tables.sprite_kinds;
    for (const FxSprite& sprite : fx.sprites) {
        // visible decides, not active: fx_sprites_update can end a sprite in the same update that
        // prepares its last frame, and that frame must still show.
        if (!sprite.visible || sprite.kind < 0 || std::size_t(sprite.kind) >= kinds.size())
            continue;
        const SpriteKind& kind = kinds[std::size_t(sprite.kind)];
        const Vec3f a = scene_pass_translation(sprite.previous_matrix);
        const Vec3f b = scene_pass_translation(sprite.matrix);
        // Just the place is blended; scale and colour are the last update's. From x = 2 to x = 6,
        // t = 0.25 gives 3.
        const Vec3f p{a.x + (b.x - a.x) * pass.t, a.y + (b.y - a.y) * pass.t, a.z + (b.z - a.z) * pass.t};
        // Animation frames have consecutive keys: model 300 at age 4 draws 304. The sum wraps, so
        // a table's huge model number cannot overflow a signed integer.
        const std::int32_t texture = fixed::wrap_add(kind.model, sprite.previous_age);
        const std::int32_t tint = std::int32_t(sprite.colour);
        const float s = sprite.scale;
        Mat4 size;
        mat4_scale(size, s, s, s);
        if (kind.no_billboard) {
            Mat4 m = mat4_facing(p, pass.eye, 0.0f, 0.0f, 0.0f);
            // mat4_facing gives axes of length one, so without this flag the sprite's own scale
            // has no effect on the quad.
            if (kind.scale_from_kind) {
                Mat4 sized;
                mat4_multiply(sized, size, m);
                m = sized;
            }
            fx_quad_draw(fx.assets, texture, m, kind.flags, tint, kPassBucketSprites, pass.view, pass.items);
        } else {
            Mat4 at;
            mat4_translation(at, p.x, p.y, p.z);
            Mat4 m;
            mat4_multiply(m, size, at);
            fx_facing_quad_draw(fx.assets, texture, m, kind.flags, tint, kPassBucketSprites, pass.view,
                                pass.eye, pass.items);
        }
    }
}

void fx_marks_draw(const FxState& fx, const FxViewPass& pass)
{
    const int count = std::clamp(fx.mark_count, 0, FxState::kMarks);
    for (int i = 0; i < count; ++i) {
        const FxMark& mark = fx.marks[std::size_t(i)];
        fx_quad_draw(fx.assets, mark.kind != 0 ? kMarkTextureOther : kMarkTextureScorch, mark.matrix,
                     kMarkFlags, -1, kPassBucketMarks, pass.view, pass.items);
    }
}

void fx_models_draw(const FxState& fx, const FxViewPass& pass)
{
    const std::int32_t tint = std::int32_t(fx_colour_fade(fx, 0xFFFFFFFFu));
    for (const FxModel& model : fx.models) {
        if (model.facing) {
            // Just the translation of the model's matrix is used; a turn or scale in it is
            // dropped.
            const Mat4 m = mat4_facing(scene_pass_translation(model.matrix), pass.eye, 0.0f, 0.0f, 0.0f);
            fx_quad_draw(fx.assets, model.key, m, kFacingModelFlags, tint, kPassBucketSprites, pass.view,
                         pass.items);
        } else {
            const std::uint32_t flags = model.key == kModelSecondQuad ? kModelSecondQuadFlags : 0u;
            fx_model_draw(fx.assets, model.key, model.matrix, kPassBucketSprites, flags, tint, pass.view,
                          pass.items);
        }
    }
}
