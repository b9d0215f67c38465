#pragma once

#include <cstdint>

#include "model/model_meshes.h"
#include "packs/cooked_model_set.h"

// A model set kept for drawing: its objects, their meshes and the first number of its
// texture set.
struct LoadedModelSet {
    CookedModelSet set;
    ModelMeshes meshes;
    std::int32_t texture_base = 0;
};
