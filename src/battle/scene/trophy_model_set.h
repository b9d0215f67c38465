#pragma once

#include <cstdint>

#include "model/loaded_model_set.h"

// A trophy model set the scene tried to load; kept also when the load failed, so that a
// broken set is not tried again before the next reset.
struct TrophyModelSet {
    bool loaded = false; // decoded and uploaded
    std::int32_t first_index = 0;
    // Its objects are the trophies' drawable parts; the texture base is the first number of
    // its texture set, 0 when none.
    LoadedModelSet model;
};
