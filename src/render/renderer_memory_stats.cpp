#include "render/renderer_memory_stats.h"

#include "render/renderer.h"
#include "render/renderer_core.h"
#include "render/texture_levels.h"

RendererMemoryStats renderer_memory_stats(const Renderer& renderer)
{
    RendererMemoryStats stats;
    if (!renderer.core)
        return stats;
    const RendererCore& core = *renderer.core;
    for (const MeshSlot& slot : core.meshes) {
        if (slot.vertices.buffer == VK_NULL_HANDLE)
            continue;
        ++stats.meshes;
        stats.mesh_bytes += slot.vertices.size + slot.indices.size;
    }
    for (const ImageRecord& image : core.textures) {
        if (image.image == VK_NULL_HANDLE)
            continue;
        ++stats.textures;
        stats.texture_bytes += texture_image_bytes(image);
    }
    stats.handles = std::int32_t(core.meshes.size() + core.textures.size());
    return stats;
}
