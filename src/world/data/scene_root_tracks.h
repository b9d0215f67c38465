#pragma once

#include <cstdint>

#include "world/data/scene_camera_curve.h"

// Per scripted battle state: how long its scene lasts and the route its fighter's root
// follows.
struct SceneRootTracks {
    static constexpr int kScenes = 47;

    struct Scene {
        std::uint8_t present = 0;
        SceneCameraCurve translate[3]; // x, y, z
        SceneCameraCurve rotate;       // about y
        std::uint8_t has_rotate = 0;
    };

    std::int32_t durations[kScenes] = {}; // steps
    Scene scenes[kScenes];
};
