#pragma once

#include <cstdint>

// Where one effect model object lives among the loaded effect model sets.
struct FxObjectRef {
    std::int32_t id = 0;        // the set's first id plus the object's index
    std::int32_t model_set = 0; // index into FxAssets::model_sets
    std::int32_t object = 0;    // index into that set's objects
    friend bool operator==(const FxObjectRef&, const FxObjectRef&) = default;
};
