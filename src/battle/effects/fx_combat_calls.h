#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "battle/scene/model/mat4.h"
#include "battle/scene/model/vec3f.h"

struct Emitter;
struct FxState;

// What the combat-event effects start and steer elsewhere: the emitters, the decals and the
// part breaks. The fight uses the default; a test can stand in to see each call.
class FxCombatCalls {
public:
    virtual ~FxCombatCalls() = default;

    virtual EmitterHandle start_effect_set(FxState& fx, std::int32_t set, const Vec3f& position,
                                           const Vec3f& previous);
    virtual EmitterHandle start_effect_set_with_sprites(FxState& fx, std::int32_t set, const Vec3f& position,
                                                        const Vec3f& previous, float scale);
    virtual void set_matrix_last_started(FxState& fx, const Mat4& matrix);
    virtual void set_matrix(FxState& fx, EmitterHandle handle, const Mat4& matrix);
    virtual Emitter* get(FxState& fx, EmitterHandle handle);
    virtual void kill(FxState& fx, EmitterHandle handle, bool force);
    virtual void decal_add(FxState& fx, const Mat4& matrix);
    virtual void break_start(FxState& fx, std::int32_t fighter, std::int32_t part);
};

// The fight's calls.
FxCombatCalls& fx_combat_calls();
