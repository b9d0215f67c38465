#include "battle/effects/fx_combat_calls.h"

#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitters_start.h"
#include "battle/effects/fx_decals.h"
#include "battle/effects/fx_effect_set_start.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/part_breaks.h"

EmitterHandle FxCombatCalls::start_effect_set(FxState& fx, std::int32_t set, const Vec3f& position,
                                              const Vec3f& previous)
{
    return emitters_start_effect_set(fx.emitter_system, set, position, previous);
}

EmitterHandle FxCombatCalls::start_effect_set_with_sprites(FxState& fx, std::int32_t set,
                                                           const Vec3f& position, const Vec3f& previous,
                                                           float scale)
{
    return fx_start_effect_set_with_sprites(fx, set, position, previous, scale);
}

void FxCombatCalls::set_matrix_last_started(FxState& fx, const Mat4& matrix)
{
    emitters_set_matrix_last_started(fx.emitter_system, matrix);
}

void FxCombatCalls::set_matrix(FxState& fx, EmitterHandle handle, const Mat4& matrix)
{
    emitter_set_matrix(fx.emitter_system, handle, matrix);
}

Emitter* FxCombatCalls::get(FxState& fx, EmitterHandle handle)
{
    return emitter_get(fx.emitter_system, handle);
}

void FxCombatCalls::kill(FxState& fx, EmitterHandle handle, bool force)
{
    emitter_kill(fx.emitter_system, handle, force);
}

void FxCombatCalls::decal_add(FxState& fx, const Mat4& matrix)
{
    ::decal_add(fx, matrix);
}

void FxCombatCalls::break_start(FxState& fx, std::int32_t fighter, std::int32_t part)
{
    ::break_start(fx, fighter, part);
}

FxCombatCalls& fx_combat_calls()
{
    static FxCombatCalls calls;
    return calls;
}
