#pragma once

#include <cstdint>
#include <vector>

// The renderer's meshes and textures of one uploaded model set.
struct ModelMeshes {
    std::vector<std::int32_t> mesh_ids;              // one per object; -1 for one without vertices
    std::vector<std::vector<std::int32_t>> textures; // per object, one per section; -1 missing
};
