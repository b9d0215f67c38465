#pragma once

#include <cstdint>

struct Renderer;

// What the renderer holds on the device now.
struct RendererMemoryStats {
    std::int32_t meshes = 0;
    std::int32_t textures = 0;
    std::uint64_t mesh_bytes = 0;
    std::uint64_t texture_bytes = 0; // width x height x 4 / 3 per texture
    std::int32_t handles = 0;        // mesh and texture slots, live and empty
};

// All zero for a renderer that was never started.
RendererMemoryStats renderer_memory_stats(const Renderer& renderer);
