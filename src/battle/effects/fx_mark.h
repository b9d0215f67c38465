#pragma once

#include <cstdint>

#include "battle/effects/fx_identity.h"
#include "model/mat4.h"

// One impact mark of the ring.
struct FxMark {
    std::int32_t kind = 0; // 0 scorch
    Mat4 matrix = kFxIdentity;

    friend bool operator==(const FxMark&, const FxMark&) = default;
};
