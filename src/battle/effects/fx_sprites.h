#pragma once

#include <cstdint>

#include "model/vec3f.h"

struct FxState;

// Starts a sprite of the kind at position in the first free sprite; nothing for a kind the
// tables lack or when all 128 run.
void fx_sprite_start(FxState& fx, std::int32_t kind, const Vec3f& position, float scale);

// One update of the running sprites: their looks by kind, then their age.
void fx_sprites_update(FxState& fx);
