#pragma once

#include <cstdint>

#include "model/vec3f.h"

// One ribbon trail; point 0 is the newest.
struct FxTrail {
    static constexpr int kPoints = 33;

    bool active = false;
    Vec3f points[kPoints];
    Vec3f previous_head;
    std::int32_t count = 0; // points pushed
    std::int32_t style = 0;
    std::int32_t style_value = 0;
    std::int32_t colour = 0;
    float params[4] = {};
    std::int32_t hold = 0; // a push moves points 0 to 32 - hold to the new head
    bool finished = false;
    std::int32_t fade_age = 0;
    std::int32_t owner = 0; // what it follows; -1 none

    friend bool operator==(const FxTrail&, const FxTrail&) = default;
};
