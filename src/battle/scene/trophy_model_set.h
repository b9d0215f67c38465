#pragma once

#include <cstdint>
#include <vector>

#include "packs/cooked_model_set.h"

// A trophy model set the scene tried to load; kept also when the load failed, so that a
// broken set is not tried again before the next reset.
struct TrophyModelSet {
    bool loaded = false; // decoded and uploaded
    CookedModelSet set;  // its objects are the trophies' drawable parts
    std::int32_t first_index = 0;
    std::vector<std::int32_t> mesh_ids; // one per object
    std::int32_t texture_base = 0;      // first number of its texture set; 0 when none
};
