#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/scene_draw.h"

// Everything 3D a frame shows, rebuilt by its caller every frame: the draws in order, the
// bytes of their uniform data and the 48-byte instance records of the instanced quads.
struct SceneDrawList {
    std::vector<SceneDraw> records;
    std::vector<std::uint8_t> arena;
    std::vector<std::uint8_t> instances;
};

// Appends the bytes at the arena's end rounded up to 16 and returns where they went.
std::uint32_t frame_arena_append(SceneDrawList& list, const void* bytes, std::size_t length);
