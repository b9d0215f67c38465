#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "battle/scene/model/mat4.h"
#include "battle/scene/model/vec3f.h"

struct Emitter;
struct EmitterSystem;

// The steering of running emitters through their handles. A handle is good while its slot
// is active and still carries its serial; every operation ignores any other handle unless
// it says otherwise.

// The pool slot of a handle: its low 32 bits, signed.
std::int32_t emitter_handle_slot(EmitterHandle handle);
// The emitter of a good handle, else null.
Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle);
// The slot's active flag; false outside the pool.
bool emitter_slot_active(const EmitterSystem& system, std::int32_t slot);
void emitter_set_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position);
void emitter_set_previous_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position);
void emitter_set_offset(EmitterSystem& system, EmitterHandle handle, const Vec3f& offset);
void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix);
// The matrix of every good handle of the last effect-set start.
void emitters_set_matrix_last_started(EmitterSystem& system, const Mat4& matrix);
// Once it has released a particle: no more particles, retiring when the last one dies.
void emitter_stop(EmitterSystem& system, EmitterHandle handle);
// Once it has released a particle: emitting again.
void emitter_resume(EmitterSystem& system, EmitterHandle handle);
// Off at once, running or not; forced, whatever serial the slot now carries.
void emitter_kill(EmitterSystem& system, EmitterHandle handle, bool force);
// The slot's hidden flag, without a liveness check; slots outside the pool are ignored.
void emitter_set_hidden(EmitterSystem& system, std::int32_t slot, bool visible);
