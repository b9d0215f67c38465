#pragma once

#include <cstdint>

#include "packs/cooked_model_set.h"

// One of a fighter's two shadow-volume models: its parts hang from the shadow matrices that
// the node table copies out of the pose, one per part with primitives.
struct FighterShadowModel {
    bool on = false; // cast this model's volumes
    ModelObject model;
    std::int32_t mesh = -1; // the renderer's mesh of model
};
