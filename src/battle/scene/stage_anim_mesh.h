#pragma once

#include <cstdint>
#include <vector>

#include "packs/cooked_model_set.h"

// A stage object drawn from a mesh of its own whose texture coordinates or colours move, or
// that is listed only for its draw flags.
struct StageAnimMesh {
    std::int32_t object = -1;               // index in the stage model set, not the global number
    std::int32_t kind = 0;                  // the stage object's animate value, 3 and above
    std::int32_t mesh = -1;                 // the renderer mesh it is drawn with
    std::vector<ModelVertex> base_vertices; // unchanged; each rewrite starts from them
    ModelObject copy;                       // what the stage draw draws, edited for kinds 5 and 6
    std::int32_t draw_flags = 0;
};
