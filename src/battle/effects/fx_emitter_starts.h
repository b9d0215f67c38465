#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "battle/scene/model/vec3f.h"

struct EmitterSystem;

// How the fighter passes start an effect set: the emitter system's start, or a recorder that
// tests put in its place.
struct FxEmitterStarts {
    EmitterHandle (*start)(void* context, EmitterSystem& system, std::int32_t set, const Vec3f& position,
                           const Vec3f& previous) = nullptr;
    void* context = nullptr;

    EmitterHandle operator()(EmitterSystem& system, std::int32_t set, const Vec3f& position,
                             const Vec3f& previous) const
    {
        return start(context, system, set, position, previous);
    }
};

// Starts through emitters_start_effect_set.
FxEmitterStarts fx_emitter_starts_default();
