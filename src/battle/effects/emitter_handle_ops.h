#pragma once

#include "battle/effects/emitter_handle.h"
#include "battle/scene/model/mat4.h"

struct Emitter;
struct EmitterSystem;

// The emitter of a handle whose slot is active with the handle's serial; null otherwise.
Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle);
// The emitter's matrix; nothing for a handle that is no longer valid.
void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix);
