#pragma once

#include <cstdint>

#include "battle/camera/camera_pose.h"

struct FighterDraw {
    std::uint8_t present = 0; // the slot's fighter is in the fight
    float position[3] = {};
    float transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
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
