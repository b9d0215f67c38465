/*
 * Binds the FxCombatCalls table to the real emitter, decal and part-break functions. The lambdas
 * adapt functions that work on the emitter system alone, so callers can pass the whole FxState
 * throughout.
 */
#include "battle/effects/fx_combat_calls.h"

#include "battle/effects/emitter_handles.h"
#include "battle/effects/emitters_start.h"
#include "battle/effects/fx_decals.h"
#include "battle/effects/fx_effect_set_start.h"
#include "battle/effects/fx_state.h"
#include "battle/effects/part_breaks.h"

namespace {

FxCombatCalls fx_combat_calls_of_the_fight()
{
    FxCombatCalls calls;
    calls.start_effect_set = [](FxState& fx, std::int32_t set, const Vec3f& position, const Vec3f& previous) {
        return emitters_start_effect_set(fx.emitter_system, set, position, previous);
    };
    // This function already takes FxState first and needs no lambda, like decal_add and
    // break_start below.
    calls.start_effect_set_with_sprites = ::fx_start_effect_set_with_sprites;
    calls.set_matrix_last_started = [](FxState& fx, const Mat4& matrix) {
        emitters_set_matrix_last_started(fx.emitter_system, matrix);
    };
    calls.set_matrix = [](FxState& fx, EmitterHandle handle, const Mat4& matrix) {
        emitter_set_matrix(fx.emitter_system, handle, matrix);
    };
    calls.get = [](FxState& fx, EmitterHandle handle) { return emitter_get(fx.emitter_system, handle); };
    calls.kill = [](FxState& fx, EmitterHandle handle, bool force) {
        emitter_kill(fx.emitter_system, handle, force);
    };
    calls.decal_add = ::decal_add;
    calls.break_start = ::break_start;
    return calls;
}

} // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const FxCombatCalls& fx_combat_calls()
{
    static const FxCombatCalls calls = fx_combat_calls_of_the_fight();
    return calls;
}
