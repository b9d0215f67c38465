#pragma once

#include <cstdint>

#include "battle/effects/fx_identity.h"
#include "model/mat4.h"

// An effect model placed for one effects update.
struct FxModel {
    std::int32_t key = 0;
    Mat4 matrix = kFxIdentity;
    bool facing = false; // a camera-facing quad at the matrix's translation

    friend bool operator==(const FxModel&, const FxModel&) = default;
};
