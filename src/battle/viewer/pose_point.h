#pragma once

#include <cstdint>

// A camera point of a pose scene: relative to fighter slot 0-5, else absolute.
struct PosePoint {
    std::int32_t slot = -1;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
