/*
 * Counts the core's mesh and texture tables afresh on each call, without asking the device;
 * resources released but not yet destroyed are left out.
 */
#include "render/renderer_memory_stats.h"

#include <cstdint>

#include "render/renderer.h"
#include "render/renderer_core.h"

RendererMemoryStats renderer_memory_stats(const Renderer& renderer)
{
    RendererMemoryStats stats;
    if (!renderer.core)
        return stats;
    const RendererCore& core = *renderer.core;
    for (const MeshSlot& slot : core.meshes) {
        // A freed slot stays in the table with a null buffer until its id is reused.
        if (slot.vertices.buffer == VK_NULL_HANDLE)
            continue;
        ++stats.meshes;
        stats.mesh_bytes += slot.vertices.size + slot.indices.size;
    }
    for (const ImageRecord& image : core.textures) {
        if (image.image == VK_NULL_HANDLE)
            continue;
        ++stats.textures;
        // An estimate of a full RGBA chain, whatever the format: a third more than level 0.
        stats.texture_bytes +=
            std::uint64_t(std::uint32_t(image.width)) * std::uint64_t(std::uint32_t(image.height)) * 4 / 3;
    }
    // Empty slots count here, so this can exceed meshes plus textures.
    stats.handles = std::int32_t(core.meshes.size() + core.textures.size());
    return stats;
}
