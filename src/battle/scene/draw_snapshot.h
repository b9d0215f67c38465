#pragma once

#include "battle/scene/camera_pose.h"
#include "battle/scene/fighter_draw_record.h"

inline constexpr int kDrawViewCount = 4;
inline constexpr int kDrawFighterCount = 6;

// What one simulation frame looks like to the drawing side, in float.
struct DrawSnapshot {
    CameraPose camera; // the main picture's
    FighterDrawRecord fighters[kDrawFighterCount];
    CameraPose views[kDrawViewCount]; // one per seat, for the split-screen views
    friend bool operator==(const DrawSnapshot&, const DrawSnapshot&) = default;
};
