#pragma once

#include <cstdint>

#include "model/vec3f.h"

// One point lamp of the effects, in drawing space.
struct FxLamp {
    Vec3f position;
    std::uint32_t colour = 0; // 0xAARRGGBB
    float radius = 0.0f;
    bool on = false;

    friend bool operator==(const FxLamp&, const FxLamp&) = default;
};
