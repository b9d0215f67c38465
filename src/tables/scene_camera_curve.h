#pragma once

#include <cstdint>
#include <vector>

// One keyed curve of a scene camera.
struct SceneCameraCurve {
    // The kind word as written.
    uint32_t kind = 0;
    // Key times in simulation steps.
    std::vector<int16_t> times;
    std::vector<float> values;
    // 1 when the table held a curve form here.
    uint8_t present = 0;
};
