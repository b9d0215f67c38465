/*
 * Packs a pool slot and its start serial into one 64-bit handle, and looks emitters up by it.
 * Starting code makes the handle; later calls unpack it and act if the slot is in range, active
 * and still of that serial. Kill and hide skip part of that check, and emitter_follow also wipes
 * the caller's handle once it is refused.
 */
#include "battle/effects/emitter_handles.h"

#include "battle/effects/emitter_flags.h"
#include "battle/effects/emitter_system.h"

std::int32_t emitter_handle_slot(EmitterHandle handle)
{
    return std::int32_t(std::uint32_t(std::uint64_t(handle) & 0xFFFFFFFFu));
}

namespace {

std::int32_t emitter_handle_serial(EmitterHandle handle)
{
    return std::int32_t(std::uint32_t(std::uint64_t(handle) >> 32));
}

bool emitter_handle_slot_in_pool(std::int32_t slot)
{
    return slot >= 0 && slot < EmitterSystem::kEmitters;
}

} // namespace

EmitterHandle emitter_handle_make(std::int32_t slot, std::int32_t serial)
{
    // Each half goes through uint32_t first, since a negative slot widened directly would fill the
    // serial half with ones. Slot 7 with serial 2 gives 0x0000000200000007.
    return EmitterHandle((std::uint64_t(std::uint32_t(serial)) << 32) | std::uint64_t(std::uint32_t(slot)));
}

Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle)
{
    const std::int32_t slot = emitter_handle_slot(handle);
    if (!emitter_handle_slot_in_pool(slot))
        return nullptr;
    Emitter& e = system.pool[slot];
    if (!e.active || e.serial != emitter_handle_serial(handle))
        return nullptr;
    return &e;
}

const Emitter* emitter_get(const EmitterSystem& system, EmitterHandle handle)
{
    // The cast only reuses the lookup above, which writes nothing; the result is handed back as
    // const.
    return emitter_get(const_cast<EmitterSystem&>(system), handle);
}

bool emitter_slot_active(const EmitterSystem& system, std::int32_t slot)
{
    return emitter_handle_slot_in_pool(slot) && system.pool[slot].active;
}

bool emitter_follow(EmitterSystem& system, EmitterHandle& handle, const Vec3f& position)
{
    Emitter* e = emitter_get(system, handle);
    if (e == nullptr) {
        // Forgetting the handle lets a caller compare it with kNoEmitter to see that a new emitter
        // may be started.
        handle = kNoEmitter;
        return false;
    }
    // The previous position is left alone, so the next update can take the difference as the
    // emitter's velocity.
    e->position = position;
    return true;
}

void emitter_set_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position)
{
    if (Emitter* e = emitter_get(system, handle))
        e->position = position;
}

void emitter_set_previous_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position)
{
    if (Emitter* e = emitter_get(system, handle))
        e->previous_position = position;
}

void emitter_set_offset(EmitterSystem& system, EmitterHandle handle, const Vec3f& offset)
{
    if (Emitter* e = emitter_get(system, handle))
        e->offset = offset;
}

void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix)
{
    if (Emitter* e = emitter_get(system, handle))
        e->matrix = matrix;
}

void emitters_set_matrix_last_started(EmitterSystem& system, const Mat4& matrix)
{
    // Handles whose emitters ended or were replaced since that start are skipped one by one.
    for (const EmitterHandle handle : system.last_started)
        emitter_set_matrix(system, handle, matrix);
}

void emitter_stop(EmitterSystem& system, EmitterHandle handle)
{
    Emitter* e = emitter_get(system, handle);
    // Before the first particle the request is dropped, not kept for later, so a caller that needs
    // the stop must ask again.
    if (e && (e->state & kEmitterReleased))
        e->state = (e->state & ~(kEmitterEmitting | kEmitterStopping)) | kEmitterStopping;
}

void emitter_resume(EmitterSystem& system, EmitterHandle handle)
{
    Emitter* e = emitter_get(system, handle);
    if (e && (e->state & kEmitterReleased))
        e->state = (e->state & ~(kEmitterEmitting | kEmitterStopping)) | kEmitterEmitting;
}

void emitter_kill(EmitterSystem& system, EmitterHandle handle, bool force)
{
    const std::int32_t slot = emitter_handle_slot(handle);
    if (!emitter_handle_slot_in_pool(slot))
        return;
    Emitter& e = system.pool[slot];
    // The active flag is not tested, so a matching handle also reaches a slot that has already
    // retired.
    if (!force && e.serial != emitter_handle_serial(handle))
        return;
    e.state &= ~kEmitterEmitting;
    e.active = false;
}

void emitter_set_hidden(EmitterSystem& system, std::int32_t slot, bool visible)
{
    if (!emitter_handle_slot_in_pool(slot))
        return;
    std::uint32_t& flags = system.pool[slot].flags;
    flags = visible ? (flags & ~kEmitterHidden) : (flags | kEmitterHidden);
}
