#pragma once

#include <array>
#include <cstdint>

#include "battle/scene/camera_pose.h"

// One view of a scene frame: its camera and where it sits on the 640 x 480 base.
struct SceneView {
    CameraPose camera;
    std::array<float, 4> rect = {0.0f, 0.0f, 640.0f, 480.0f}; // x, y, width, height
    std::int32_t seat = -1; // the seat whose fighter the view follows; -1 one full-screen view
    std::array<float, 4> safe_rect = {32.0f, 16.0f, 576.0f, 448.0f};
};
