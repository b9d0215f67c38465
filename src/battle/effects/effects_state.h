#pragma once

#include <cstdint>
#include <memory>

// The fight's effects; owned by the battle run.
struct EffectsState {
    float light[4] = {0.0f, 1.0f, 0.0f, 1.0f}; // negated stage light direction, then 1
    std::int32_t replay_camera = -1;           // -1 none
    std::int32_t area = -1;                    // the area of the last reset; -1 none
};

std::unique_ptr<EffectsState> effects_state_create();
