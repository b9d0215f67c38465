#pragma once

#include <cstdint>

struct FxAssets;
struct ModelObject;

// An effect model object as the draws take it: the object, its renderer mesh (-1 none) and its
// set's texture base.
struct FxModelFound {
    const ModelObject* object = nullptr;
    std::int32_t mesh = -1;
    std::int32_t texture_base = 0;
};

// The first loaded object of that id; none for an id no set has, or for a reference past what
// was loaded (rather than reading past the lists).
FxModelFound fx_model_find(const FxAssets& assets, std::int32_t id);
