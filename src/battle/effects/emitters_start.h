#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "battle/scene/model/vec3f.h"

struct EmitterSystem;

// Starts the emitters of every effect of the effect set at position; the handle of the last
// emitter row, kNoEmitter for a set the tables lack or a system without tables.
EmitterHandle emitters_start_effect_set(EmitterSystem& system, std::int32_t set, const Vec3f& position,
                                        const Vec3f& previous);
