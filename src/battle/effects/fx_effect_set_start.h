#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "model/vec3f.h"

struct FxState;

// An effect set's emitters and then, for a set the tables hold, its sprites in order at
// position with the scale; the emitters' handle.
EmitterHandle fx_start_effect_set_with_sprites(FxState& fx, std::int32_t set, const Vec3f& position,
                                               const Vec3f& previous, float scale);
