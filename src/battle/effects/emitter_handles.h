#pragma once

#include <cstdint>

#include "battle/effects/emitter_handle.h"
#include "model/mat4.h"
#include "model/vec3f.h"

struct Emitter;
struct EmitterSystem;

// The pool slot a handle names.
std::int32_t emitter_handle_slot(EmitterHandle handle);

// The handle of pool slot with serial.
EmitterHandle emitter_handle_make(std::int32_t slot, std::int32_t serial);
// The emitter of a handle whose slot is 0-143, active and of the handle's serial; else null.
Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle);
const Emitter* emitter_get(const EmitterSystem& system, EmitterHandle handle);
// The slot's active flag; false outside 0-143.
bool emitter_slot_active(const EmitterSystem& system, std::int32_t slot);

// Moves a live emitter to position; a handle emitter_get refuses (its emitter ended, or its
// slot was taken since by another) becomes none, so it is not mistaken for the newcomer.
// True when the handle is still live.
bool emitter_follow(EmitterSystem& system, EmitterHandle& handle, const Vec3f& position);

// These do nothing for a handle emitter_get refuses.
void emitter_set_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position);
void emitter_set_previous_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position);
void emitter_set_offset(EmitterSystem& system, EmitterHandle handle, const Vec3f& offset);
void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix);
// The matrix of every emitter of the last effect-set start that still runs.
void emitters_set_matrix_last_started(EmitterSystem& system, const Mat4& matrix);
// Stop emitting and retire once the particles are gone; nothing before the first particle.
void emitter_stop(EmitterSystem& system, EmitterHandle handle);
// Emit again after a stop; nothing before the first particle.
void emitter_resume(EmitterSystem& system, EmitterHandle handle);

// Switches the slot off at once when its serial matches, running or not; forced, whatever
// emitter the slot now holds (its particles stay, frozen and undrawn).
void emitter_kill(EmitterSystem& system, EmitterHandle handle, bool force);
// Clears (visible) or sets the hidden flag of the slot, live or not; slots outside 0-143 are
// ignored.
void emitter_set_hidden(EmitterSystem& system, std::int32_t slot, bool visible);
