#pragma once

#include <cstdint>

#include "battle/effects/fx_identity.h"
#include "model/mat4.h"

// How one of the World's shot records is drawn at one step.
struct ShotModel {
    std::uint8_t kind = 0; // 0 nothing, 1 shot look, 2 blast sphere, 3 beam
    std::int32_t source_slot = -1;
    std::int32_t look = -1;
    Mat4 matrix = kFxIdentity;
    float age = 0.0f;
    float extent = 0.0f;
    std::int32_t beam_level = 0;

    friend bool operator==(const ShotModel&, const ShotModel&) = default;
};
