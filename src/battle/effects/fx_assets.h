#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "battle/effects/fx_object_ref.h"
#include "model/loaded_model_set.h"
#include "packs/cooked_model_set.h"

// The effect model sets and the prepared copies and meshes the quad, facing-quad and trail
// drawing use, put on the renderer by fx_load.
struct FxAssets {
    static constexpr int kViews = 4;
    static constexpr int kTrails = 50;
    using TrailMeshes = std::array<std::array<std::int32_t, kTrails>, kViews>;

    static constexpr TrailMeshes no_trail_meshes()
    {
        TrailMeshes meshes{};
        for (auto& view : meshes)
            view.fill(-1);
        return meshes;
    }

    std::vector<LoadedModelSet> model_sets; // in load order
    std::vector<FxObjectRef> objects;       // every object of every set
    ModelObject quad[2];                    // copies of object 1243
    ModelObject facing_quad;                // a copy of object 1016
    std::int32_t quad_mesh = -1;            // renderer mesh of quad copy 0
    std::int32_t facing_quad_mesh = -1;
    std::int32_t textures[3] = {-1, -1, -1};      // scene texture keys 400, 293 and 320
    ModelObject trail_models[3];                  // copies of object 1432
    TrailMeshes trail_meshes = no_trail_meshes(); // [view][trail], each made from object 1432
    std::vector<ModelVertex> trail_vertices;      // object 1432's, the trail drawing's template
    bool loaded = false;                          // set last by a good load; gates effect drawing
};
