#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "packs/cook_plan.h"

// One asset line of the extraction manifest: a model, motion or texture set or a collision grid.
struct ManifestAsset {
    std::int32_t asset = -1;
    std::string kind; // the line's head word
    std::string file; // "dir" of a texture set, "file" of the other kinds
    std::string name; // short name from "source", for the pack of an asset no rule places
    std::int32_t first_slot = -1;
    std::int32_t slot_count = 0;
    std::int32_t texture_set = -1;
    std::vector<CookPlanTexture> textures; // texture sets only; name is the picture's path
};
