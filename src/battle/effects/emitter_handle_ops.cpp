#include "battle/effects/emitter_handle_ops.h"

#include <cstdint>

#include "battle/effects/emitter_system.h"

Emitter* emitter_get(EmitterSystem& system, EmitterHandle handle)
{
    const std::int32_t slot = std::int32_t(std::uint32_t(std::uint64_t(handle) & 0xFFFFFFFFu));
    const std::int32_t serial = std::int32_t(std::uint32_t(std::uint64_t(handle) >> 32));
    if (slot < 0 || slot >= EmitterSystem::kEmitters)
        return nullptr;
    Emitter& emitter = system.pool[slot];
    if (!emitter.active || emitter.serial != serial)
        return nullptr;
    return &emitter;
}

void emitter_set_matrix(EmitterSystem& system, EmitterHandle handle, const Mat4& matrix)
{
    if (Emitter* emitter = emitter_get(system, handle))
        emitter->matrix = matrix;
}
