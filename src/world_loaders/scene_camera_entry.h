#pragma once

#include <array>
#include <cstdint>

#include "world/data/scene_camera_curve.h"
#include "world/data/scene_root_tracks.h"

// Scene cameras, indexed by scripted fighter state 0..46.
constexpr int kSceneCameraCount = SceneRootTracks::kStates;
// Curves of a scene camera in order: roll, field of view, eye x, y, z, target x, y, z.
constexpr int kSceneCameraCurveCount = 8;

// The camera move of one scripted fighter state, as the battle camera plays it.
struct SceneCameraEntry {
    uint8_t present = 0;
    uint8_t relative = 0;
    // Simulation steps.
    int32_t duration = 0;
    std::array<SceneCameraCurve<float>, kSceneCameraCurveCount> curves;
};
