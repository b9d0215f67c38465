#pragma once

#include <array>
#include <cstdint>

#include "tables/scene_camera_curve.h"

// Curves of a scene camera in order: roll, field of view, eye x, y, z, target x, y, z.
constexpr int kSceneCameraCurveCount = 8;

// The camera move of one scripted fighter state.
struct SceneCameraEntry {
    uint8_t present = 0;
    uint8_t relative = 0;
    // Simulation steps.
    int32_t duration = 0;
    std::array<SceneCameraCurve, kSceneCameraCurveCount> curves;
};
