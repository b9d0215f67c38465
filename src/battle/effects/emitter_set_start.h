#pragma once

#include <cstdint>
#include <functional>

#include "battle/effects/emitter_handle.h"
#include "model/vec3f.h"

struct EmitterSystem;

// How the stage effects start an effect set's emitters: emitters_start_effect_set in the game;
// a test hands in a recorder of its own.
using EmitterSetStart = std::function<EmitterHandle(EmitterSystem& system, std::int32_t set,
                                                    const Vec3f& position, const Vec3f& previous)>;

// emitters_start_effect_set itself.
const EmitterSetStart& emitter_set_start_default();
