#pragma once

#include <cstdint>

// The stage's animated phases, advanced once per simulation tick and blended per frame.
struct StageAnimState {
    float angle = 0.0f; // radians, this tick
    float previous_angle = 0.0f;
    float drawn_angle = 0.0f;
    float blink = 1.0f; // 1.0 down to 0
    float scroll[2] = {};
    std::uint8_t refresh = 1; // set each tick, cleared once the animated vertices are rewritten
};

// One simulation tick of the stage animation.
void stage_anim_phases_advance(StageAnimState& state);
