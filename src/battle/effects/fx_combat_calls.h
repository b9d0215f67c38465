#pragma once

#include <cstdint>
#include <functional>

#include "battle/effects/emitter_handle.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct Emitter;
struct FxState;

// What the combat-event effects start and steer elsewhere: the emitters, the decals and the
// part breaks. The fight uses fx_combat_calls(); a test hands in calls of its own to see each.
struct FxCombatCalls {
    std::function<EmitterHandle(FxState& fx, std::int32_t set, const Vec3f& position, const Vec3f& previous)>
        start_effect_set;
    std::function<EmitterHandle(FxState& fx, std::int32_t set, const Vec3f& position, const Vec3f& previous,
                                float scale)>
        start_effect_set_with_sprites;
    std::function<void(FxState& fx, const Mat4& matrix)> set_matrix_last_started;
    std::function<void(FxState& fx, EmitterHandle handle, const Mat4& matrix)> set_matrix;
    std::function<Emitter*(FxState& fx, EmitterHandle handle)> get;
    std::function<void(FxState& fx, EmitterHandle handle, bool force)> kill;
    std::function<void(FxState& fx, const Mat4& matrix)> decal_add;
    std::function<void(FxState& fx, std::int32_t fighter, std::int32_t part)> break_start;
};

// The fight's calls.
const FxCombatCalls& fx_combat_calls();
