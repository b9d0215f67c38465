#pragma once

#include <cstdint>

#include "battle/effects/fx_identity.h"
#include "model/mat4.h"

// One ground decal.
struct FxDecal {
    Mat4 matrix = kFxIdentity;
    std::int32_t life = 0;  // updates left; 0 a free slot
    std::int32_t frame = 0; // -1 not shown
    float fade = 0.0f;

    friend bool operator==(const FxDecal&, const FxDecal&) = default;
};
