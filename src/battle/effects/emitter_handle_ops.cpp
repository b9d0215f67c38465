/*
 * Steers pooled emitters from outside through a 64-bit handle that pairs a slot with the serial it
 * carried at its start. The position, offset, matrix, stop and resume calls go through
 * emitter_get, so a handle left over from an ended emitter changes nothing. Kill and hide work on
 * the slot itself and so also reach one that no longer runs.
 */
#include "battle/effects/emitter_handle_ops.h"

#include "battle/effects/emitter.h"
#include "battle/effects/emitter_system.h"

namespace {

constexpr std::uint32_t kHandleEmitting = 0x1;
constexpr std::uint32_t kHandleReleased = 0x2;
constexpr std::uint32_t kHandleStopping = 0x4;
constexpr std::uint32_t kHandleHiddenFlag = 0x100000;

bool emitter_slot_in_pool(std::int32_t slot)
{
    return slot >= 0 && slot < EmitterSystem::kEmitters;
}

std::int32_t emitter_handle_serial(EmitterHandle handle)
{
    // The shift is done unsigned, so no sign bits are drawn in: 0x0000000500000003 gives serial 5
    // and slot 3.
    return std::int32_t(std::uint64_t(handle) >> 32);
}

} // namespace

std::int32_t emitter_handle_slot(EmitterHandle handle)
{
    // kNoEmitter is all one bits, so its slot comes out as -1 and fails the pool check.
    return std::int32_t(std::uint32_t(std::uint64_t(handle) & 0xFFFFFFFFu));
}

Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle)
{
    const std::int32_t slot = emitter_handle_slot(handle);
    if (!emitter_slot_in_pool(slot))
        return nullptr;
    Emitter& emitter = system.pool[slot];
    // A reused slot is active again but carries a newer serial, so the active flag alone would let
    // an old handle steer the newcomer.
    if (!emitter.active || emitter.serial != emitter_handle_serial(handle))
        return nullptr;
    return &emitter;
}

bool emitter_slot_active(const EmitterSystem& system, std::int32_t slot)
{
    return emitter_slot_in_pool(slot) && system.pool[slot].active;
}

void emitter_set_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position)
{
    if (Emitter* emitter = emitter_get(system, handle))
        emitter->position = position;
}

void emitter_set_previous_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position)
{
    if (Emitter* emitter = emitter_get(system, handle))
        emitter->previous_position = position;
}

void emitter_set_offset(EmitterSystem& system, EmitterHandle handle, const Vec3f& offset)
{
    if (Emitter* emitter = emitter_get(system, handle))
        emitter->offset = offset;
}

void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix)
{
    if (Emitter* emitter = emitter_get(system, handle))
        emitter->matrix = matrix;
}

void emitters_set_matrix_last_started(EmitterSystem& system, const Mat4& matrix)
{
    for (const EmitterHandle handle : system.last_started)
        emitter_set_matrix(system, handle, matrix);
}

void emitter_stop(EmitterSystem& system, EmitterHandle handle)
{
    Emitter* emitter = emitter_get(system, handle);
    if (emitter == nullptr || (emitter->state & kHandleReleased) == 0)
        return;
    // Both bits are cleared before one is set, so emitting and stopping are not left on together:
    // 0x3 becomes 0x6.
    emitter->state = (emitter->state & ~(kHandleEmitting | kHandleStopping)) | kHandleStopping;
}

void emitter_resume(EmitterSystem& system, EmitterHandle handle)
{
    Emitter* emitter = emitter_get(system, handle);
    if (emitter == nullptr || (emitter->state & kHandleReleased) == 0)
        return;
    // The stopping bit has to go too, or the next update would clear emitting again.
    emitter->state = (emitter->state & ~(kHandleEmitting | kHandleStopping)) | kHandleEmitting;
}

void emitter_kill(EmitterSystem& system, EmitterHandle handle, bool force)
{
    const std::int32_t slot = emitter_handle_slot(handle);
    if (!emitter_slot_in_pool(slot))
        return;
    Emitter& emitter = system.pool[slot];
    if (!force && emitter.serial != emitter_handle_serial(handle))
        return;
    emitter.state &= ~kHandleEmitting;
    // The particles and the live count are left as they are; emitter_start resets them when the
    // slot is next taken.
    emitter.active = false;
}

void emitter_set_hidden(EmitterSystem& system, std::int32_t slot, bool visible)
{
    if (!emitter_slot_in_pool(slot))
        return;
    std::uint32_t& flags = system.pool[slot].flags;
    flags = visible ? flags & ~kHandleHiddenFlag : flags | kHandleHiddenFlag;
}
