#pragma once

#include <cstdint>

#include "battle/effects/fx_identity.h"
#include "model/mat4.h"

// The glow of one fighter lamp.
struct GlowSlot {
    std::int32_t trail = 0; // its FxTrail; -1 none
    bool active = false;
    bool has_matrix = false;
    std::int32_t model = 0;
    std::uint32_t colour = 0; // 0xAARRGGBB
    Mat4 matrix = kFxIdentity;
    Mat4 prev_matrix = kFxIdentity;

    friend bool operator==(const GlowSlot&, const GlowSlot&) = default;
};
