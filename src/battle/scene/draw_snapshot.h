#pragma once

#include <cstdint>

#include "battle/camera/camera_pose.h"

struct FighterDraw {
    std::uint8_t present = 0; // the slot's fighter is in the fight
    float position[3] = {};
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The entry and exit warp: state 1 to 8 while warping.
    std::int32_t warp_state = 0;
    float warp_timer = 0.0f;
    float warp_centre[3] = {};
    float warp_radius = 0.0f;
    float warp_strength = -1.0f;
    friend bool operator==(const FighterDraw&, const FighterDraw&) = default;
};

inline constexpr int kDrawViewCount = 4;
inline constexpr int kDrawFighterCount = 6;

// What one simulation frame looks like to the drawing side, in float.
struct DrawSnapshot {
    CameraPose camera; // the main picture's
    FighterDraw fighters[kDrawFighterCount];
    CameraPose views[kDrawViewCount]; // one per seat, for the split-screen views
    friend bool operator==(const DrawSnapshot&, const DrawSnapshot&) = default;
};
