#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "battle/scene/model/mat4.h"

struct Emitter;
struct EmitterSystem;

// The emitter of a handle whose slot is active and still carries its serial; none otherwise.
Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle);
// The matrix of a live handle's emitter.
void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix);
// The matrix of every live emitter of the last start.
void emitters_set_matrix_last_started(EmitterSystem& system, const Mat4& matrix);
// Ends the emitter at once, running or not: the handle's own, or with force whatever now holds
// its slot.
void emitter_kill(EmitterSystem& system, EmitterHandle handle, bool force);
