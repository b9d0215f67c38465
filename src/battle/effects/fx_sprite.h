#pragma once

#include <cstdint>

#include "battle/effects/fx_identity.h"
#include "model/mat4.h"

// One running sprite of a sprite kind.
struct FxSprite {
    bool active = false;
    std::int32_t kind = 0;
    std::int32_t age = 0; // frame counter
    Mat4 matrix = kFxIdentity;
    Mat4 previous_matrix = kFxIdentity;
    float scale = 0.0f;
    std::uint32_t colour = 0; // 0xAARRGGBB
    std::uint32_t seed = 0;   // its own random stream
    bool visible = false;
    std::int32_t previous_age = 0; // the frame to draw

    friend bool operator==(const FxSprite&, const FxSprite&) = default;
};
