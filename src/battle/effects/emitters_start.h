#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "model/vec3f.h"

struct EmitterSystem;

// Starts the emitters of every effect of the effect set at position; the handle of the last
// emitter row, kNoEmitter for a set the tables lack or a system without tables.
EmitterHandle emitters_start_effect_set(EmitterSystem& system, std::int32_t set, const Vec3f& position,
                                        const Vec3f& previous);
// One emitter for every emitter row of the effect that names a record; each handle is
// appended to last_started. The last row's handle, kNoEmitter when it found no slot or for
// an effect the tables lack.
EmitterHandle emitters_start_effect(EmitterSystem& system, std::int32_t effect, const Vec3f& position,
                                    const Vec3f& previous);
// The first random state of the emitter started with serial under the system seed.
std::uint32_t emitter_stream_seed(std::uint32_t seed, std::int32_t serial);
