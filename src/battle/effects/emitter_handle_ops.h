#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "battle/scene/model/mat4.h"
#include "battle/scene/model/vec3f.h"

struct Emitter;
struct EmitterSystem;

// The operations through an emitter handle. A handle is valid while its slot (its low 32
// bits, signed) is 0-143, active, and carries the handle's serial (its high 32 bits); every
// operation does nothing for any other handle unless said.

// The pool slot a handle names, whether or not it is valid.
std::int32_t emitter_handle_slot(EmitterHandle handle);
EmitterHandle emitter_handle_make(std::int32_t slot, std::int32_t serial);

// The emitter of a valid handle, else null.
Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle);
// The slot's active flag; false outside 0-143.
bool emitter_slot_active(const EmitterSystem& system, std::int32_t slot);
void emitter_set_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position);
void emitter_set_offset(EmitterSystem& system, EmitterHandle handle, const Vec3f& offset);
void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix);
// Stop emitting and retire once the particles are gone; nothing before the first particle.
void emitter_stop(EmitterSystem& system, EmitterHandle handle);
// Emit again; nothing before the first particle.
void emitter_resume(EmitterSystem& system, EmitterHandle handle);
// Off at once; forced, any slot 0-143 whatever its serial.
void emitter_kill(EmitterSystem& system, EmitterHandle handle, bool force);
