/*
 * Starts an effect set's emitters and then its sprites, and hands back the emitters' handle alone.
 */
#include "battle/effects/fx_effect_set_start.h"

#include "battle/effects/emitters_start.h"
#include "battle/effects/fx_sprites.h"
#include "battle/effects/fx_state.h"

EmitterHandle fx_start_effect_set_with_sprites(FxState& fx, std::int32_t set, const Vec3f& position,
                                               const Vec3f& previous, float scale)
{
    const EmitterHandle handle = emitters_start_effect_set(fx.emitter_system, set, position, previous);
    // A set number outside the table starts no sprite, but the emitter start has already received
    // it unchecked.
    if (set >= 0 && std::size_t(set) < fx.tables.effect_sets.size()) {
        for (const std::int32_t kind : fx.tables.effect_sets[std::size_t(set)].sprites)
            fx_sprite_start(fx, kind, position, scale);
    }
    return handle;
}
