#pragma once

#include <cstdint>

#include "battle/scene/draw_snapshot.h"

// What drawing a fight keeps between simulation steps.
struct FightView {
    DrawSnapshot previous;
    DrawSnapshot current;
    std::uint8_t keys[7] = {}; // the fight's key and mouse-button flags
    float mouse_dx = 0.0f;     // since the last step
    float mouse_dy = 0.0f;
    std::uint8_t relative_mouse = 0;
    std::int32_t follow_slot = -1; // -1: none
};
