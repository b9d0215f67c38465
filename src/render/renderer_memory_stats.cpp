#include "render/renderer_memory_stats.h"

// The renderer makes no meshes or textures of its own yet.
RendererMemoryStats renderer_memory_stats(const Renderer& renderer)
{
    (void)renderer;
    return RendererMemoryStats{};
}
