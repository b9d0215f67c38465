#pragma once

#include <cstdint>

#include "battle/scene/stage_anim_state.h"
#include "model/model_meshes.h"
#include "packs/cooked_model_set.h"
#include "packs/stage_table.h"

// A stage selector's static scenery: its model set uploaded, the row that places its objects
// and the small animation it has.
struct StageModelSet {
    std::int32_t selector = 0;        // 0..7: district x 2 + night
    const StageEntry* row = nullptr;  // the stage table's row for the selector; not owned
    float lod_mid = kStageDefaultMid; // distances that pick the second and the third detail level
    float lod_far = kStageDefaultFar;
    CookedModelSet model_set; // its first object number is the manifest asset's
    ModelMeshes meshes;
    std::int32_t texture_set = -1; // the model-set asset's linked texture set
    std::int32_t texture_base = 0; // that set's first number; 0 when the manifest lacks it
    StageAnimState anim;
};
