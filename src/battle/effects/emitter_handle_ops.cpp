#include "battle/effects/emitter_handle_ops.h"

#include "battle/effects/emitter_system.h"

namespace {

constexpr std::uint32_t kHandleOpsEmitting = 1u;

std::int64_t handle_ops_slot(EmitterHandle handle)
{
    return std::int64_t(std::uint32_t(std::uint64_t(handle)));
}

std::int32_t handle_ops_serial(EmitterHandle handle)
{
    return std::int32_t(std::uint32_t(std::uint64_t(handle) >> 32));
}

} // namespace

Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle)
{
    const std::int64_t slot = handle_ops_slot(handle);
    if (handle == kNoEmitter || slot >= EmitterSystem::kEmitters)
        return nullptr;
    Emitter& e = system.pool[std::size_t(slot)];
    if (!e.active || e.serial != handle_ops_serial(handle))
        return nullptr;
    return &e;
}

void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix)
{
    if (Emitter* e = emitter_get(system, handle))
        e->matrix = matrix;
}

void emitters_set_matrix_last_started(EmitterSystem& system, const Mat4& matrix)
{
    for (const EmitterHandle handle : system.last_started)
        emitter_set_matrix(system, handle, matrix);
}

void emitter_kill(EmitterSystem& system, EmitterHandle handle, bool force)
{
    const std::int64_t slot = handle_ops_slot(handle);
    if (handle == kNoEmitter || slot >= EmitterSystem::kEmitters)
        return;
    Emitter& e = system.pool[std::size_t(slot)];
    if (!force && e.serial != handle_ops_serial(handle))
        return;
    e.state &= ~kHandleOpsEmitting;
    e.active = false;
}
