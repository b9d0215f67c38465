#pragma once

#include <cstdint>

#include "battle/scene/camera_pose.h"

// How the single view's camera is adjusted before it is drawn.
enum CameraAdjustment : std::int32_t {
    kAdjustNone = 0,
    kAdjustFollow = 1,        // the seat's fighter's camera shake
    kAdjustMotionAndSway = 2, // the replay's cockpit camera
    kAdjustSway = 3,          // the other replay cameras
};

CameraAdjustment camera_adjustment(std::int32_t rig_mode, bool show_only, bool replaying);
