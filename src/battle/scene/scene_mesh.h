#pragma once

#include <cstddef>
#include <cstdint>

// A mesh the scene asked the renderer for: its group tag and sizes. Its place in the
// scene's mesh table is its mesh id.
struct SceneMesh {
    std::int32_t group = 0;
    std::size_t vertex_count = 0;
    std::size_t index_count = 0;
};
