#include "battle/effects/emitter_handle_ops.h"

#include "battle/effects/emitter.h"
#include "battle/effects/emitter_system.h"

namespace {

constexpr std::uint32_t kHandleOpsEmitting = 1;
constexpr std::uint32_t kHandleOpsReleased = 2;
constexpr std::uint32_t kHandleOpsStopping = 4;

std::int32_t emitter_handle_serial(EmitterHandle handle)
{
    return std::int32_t(std::uint32_t(std::uint64_t(handle) >> 32));
}

bool emitter_slot_in_pool(std::int32_t slot)
{
    return slot >= 0 && slot < EmitterSystem::kEmitters;
}

} // namespace

std::int32_t emitter_handle_slot(EmitterHandle handle)
{
    return std::int32_t(std::uint32_t(std::uint64_t(handle) & 0xffffffffu));
}

EmitterHandle emitter_handle_make(std::int32_t slot, std::int32_t serial)
{
    return EmitterHandle((std::uint64_t(std::uint32_t(serial)) << 32) | std::uint32_t(slot));
}

Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle)
{
    const std::int32_t slot = emitter_handle_slot(handle);
    if (!emitter_slot_in_pool(slot))
        return nullptr;
    Emitter& e = system.pool[slot];
    if (!e.active || e.serial != emitter_handle_serial(handle))
        return nullptr;
    return &e;
}

bool emitter_slot_active(const EmitterSystem& system, std::int32_t slot)
{
    return emitter_slot_in_pool(slot) && system.pool[slot].active;
}

void emitter_set_position(EmitterSystem& system, EmitterHandle handle, const Vec3f& position)
{
    if (Emitter* e = emitter_get(system, handle))
        e->position = position;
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

void emitter_stop(EmitterSystem& system, EmitterHandle handle)
{
    Emitter* e = emitter_get(system, handle);
    if (e == nullptr || (e->state & kHandleOpsReleased) == 0)
        return;
    e->state = (e->state & ~(kHandleOpsEmitting | kHandleOpsStopping)) | kHandleOpsStopping;
}

void emitter_resume(EmitterSystem& system, EmitterHandle handle)
{
    Emitter* e = emitter_get(system, handle);
    if (e == nullptr || (e->state & kHandleOpsReleased) == 0)
        return;
    e->state = (e->state & ~(kHandleOpsEmitting | kHandleOpsStopping)) | kHandleOpsEmitting;
}

void emitter_kill(EmitterSystem& system, EmitterHandle handle, bool force)
{
    const std::int32_t slot = emitter_handle_slot(handle);
    if (!emitter_slot_in_pool(slot))
        return;
    Emitter& e = system.pool[slot];
    if (!force && e.serial != emitter_handle_serial(handle))
        return;
    e.state &= ~kHandleOpsEmitting;
    e.active = false;
}
