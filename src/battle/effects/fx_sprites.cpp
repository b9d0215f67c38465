/*
 * Runs a fixed pool of sprites. fx_sprite_start claims the first free one, and fx_sprites_update
 * sets its look from its age, notes that age as the frame to draw and then advances it. A sprite's
 * kind indexes the table and also picks its behaviour; a kind the switch does not name keeps its
 * starting look. Drifting sprites draw from their own stream, so after the start they leave the
 * shared one alone.
 */
#include "battle/effects/fx_sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/effects/fx_random.h"
#include "battle/effects/fx_state.h"

namespace {

constexpr int kSpriteKindFade = 0;
constexpr int kSpriteKindDrift = 1;
constexpr int kSpriteKindPulse = 2;
constexpr float kSpriteKindDrawScale = 1.0f / 32767.0f;

// The alpha byte of a drifting sprite; a table's zero life gives no number, kept as a byte.
std::uint32_t sprite_drift_alpha(float age, float frames)
{
    // Falls from 112 in whole steps: age 15 of 60 gives 112 - 28 = 84.
    const float alpha = 112.0f - std::trunc(age / frames * 112.0f);
    // clamp would let a NaN through, and converting one to an integer is undefined.
    if (std::isnan(alpha))
        return 0x70u;
    return std::uint32_t(std::clamp(alpha, 0.0f, 255.0f));
}

void sprite_drift(FxSprite& sprite, const SpriteKind& k)
{
    FxRandom stream{sprite.seed};
    const float r1 = float(fx_rand(stream));
    const float r2 = float(fx_rand(stream));
    // Written back so that the next update draws new numbers instead of repeating this step.
    sprite.seed = stream.state;
    const float dx = r1 * kSpriteKindDrawScale * 0.12f - 0.06f;
    const float dz = r2 * kSpriteKindDrawScale * 0.12f - 0.06f;
    const float age = float(sprite.age);
    const float frames = float(k.frames);
    // Runs from 1 at age 0 towards 1.5 at the end, and multiplies a matrix that already holds the
    // earlier growth, so the size compounds.
    const float s = age / (2.0f * frames) + 1.0f;
    Mat4 move;
    mat4_translation(move, dx, 0.12f, dz);
    Mat4 grow;
    mat4_scale(grow, s, s, s);
    // matrix x move x grow: the growth applies first, in the sprite's own frame.
    Mat4 moved;
    mat4_multiply(moved, move, sprite.matrix);
    mat4_multiply(sprite.matrix, grow, moved);
    sprite.colour = (sprite_drift_alpha(age, frames) << 24) | 0xFFFFFFu;
}

} // namespace

void fx_sprite_start(FxState& fx, std::int32_t kind, const Vec3f& position, float scale)
{
    if (kind < 0 || std::size_t(kind) >= fx.tables.sprite_kinds.size())
        return;
    for (FxSprite& sprite : fx.sprites) {
        if (sprite.active)
            continue;
        sprite.active = true;
        sprite.kind = kind;
        sprite.age = 0;
        sprite.colour = 0xFFFFFFFFu;
        sprite.visible = false;
        sprite.previous_age = 0;
        sprite.scale = scale;
        mat4_translation(sprite.matrix, position.x, position.y, position.z);
        sprite.previous_matrix = sprite.matrix;
        const std::uint32_t a = std::uint32_t(fx_rand(fx.random));
        const std::uint32_t b = std::uint32_t(fx_rand(fx.random));
        // A draw has 15 bits, so the two fill 30 bits without overlap: 1 and 5 give 32773.
        sprite.seed = (a << 15) ^ b;
        return;
    }
}

void fx_sprites_update(FxState& fx)
{
    const std::vector<SpriteKind>& kinds = fx.tables.sprite_kinds;
    for (FxSprite& sprite : fx.sprites) {
        sprite.visible = false;
        if (!sprite.active)
            continue;
        if (sprite.kind < 0 || std::size_t(sprite.kind) >= kinds.size()) {
            sprite.active = false; // its kind left the tables
            continue;
        }
        const SpriteKind& k = kinds[std::size_t(sprite.kind)];
        sprite.previous_matrix = sprite.matrix;
        switch (sprite.kind) {
        case kSpriteKindFade:
            // With 60 frames, age 45 is still opaque, age 46 gives 17 * 14 = 238 and age 59 gives
            // 17. The 64-bit sums keep a table's extreme frame count from overflowing.
            if (std::int64_t(sprite.age) < std::int64_t(k.frames) - 14) {
                sprite.colour = 0xFFFFFFFFu;
            } else {
                const std::int64_t alpha = 17 * (std::int64_t(k.frames) - sprite.age);
                sprite.colour = (std::uint32_t(std::clamp<std::int64_t>(alpha, 0, 255)) << 24) | 0xFFFFFFu;
            }
            break;
        case kSpriteKindDrift:
            sprite_drift(sprite, k);
            break;
        case kSpriteKindPulse:
            // The spin stays between 0 and pi, so the scale runs from 1 to 1.5. It is shared: each
            // pulsing sprite advances it for the next.
            sprite.scale = std::sin(fx.sprite_spin) * 0.5f + 1.0f;
            // The addition wraps and flips the top alpha bit, so alpha alternates between 0x7F and
            // 0xFF from one update to the next.
            sprite.colour += 0x80000000u;
            fx.sprite_spin += 0.2f;
            if (fx.sprite_spin > std::numbers::pi_v<float>)
                fx.sprite_spin -= std::numbers::pi_v<float>;
            break;
        default:
            break;
        }
        sprite.previous_age = sprite.age;
        sprite.visible = k.model != -1;
        // A table's huge step ends the sprite rather than wrapping its age.
        const std::int64_t age = std::int64_t(sprite.age) + k.step;
        sprite.age = std::int32_t(std::clamp<std::int64_t>(age, INT32_MIN, INT32_MAX));
        if (sprite.age >= k.frames)
            sprite.active = false;
    }
}
