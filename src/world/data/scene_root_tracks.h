#pragma once

#include <cstdint>

#include "world/data/scene_camera_curve.h"

// The scripted states' durations and the root routes fighters follow in them,
// indexed by battle state 0..46.
struct SceneRootTracks {
    static constexpr int kStates = 47;
    // One spare slot past the last state, always 0.
    static constexpr int kDurationSlots = 48;

    struct Scene {
        std::uint8_t present = 0;
        SceneCameraCurve<std::int32_t> translate[3]; // x, y, z
        SceneCameraCurve<std::int32_t> rotate;       // about y, 16.16 radians
        std::uint8_t has_rotate = 0;
    };

    std::int32_t durations[kDurationSlots] = {}; // whole steps
    Scene scenes[kStates];
};
