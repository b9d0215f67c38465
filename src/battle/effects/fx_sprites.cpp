#include "battle/effects/fx_sprites.h"

#include "battle/effects/fx_random.h"
#include "battle/effects/fx_state.h"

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
        sprite.seed = (a << 15) ^ b;
        return;
    }
}

// Not built yet: nothing moves.
void fx_sprites_update(FxState& fx)
{
    (void)fx;
}
