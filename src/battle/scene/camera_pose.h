#pragma once

#include <cstdint>

#include "battle/scene/camera_sample_request.h"

inline constexpr float kDefaultFov = 52.0f; // degrees, vertical

// One camera as the drawing sees it, in float world units.
struct CameraPose {
    float eye[3] = {};
    float yaw = 0.0f; // radians
    float pitch = 0.0f;
    std::uint8_t has_target = 0;
    float target[3] = {};
    float fov = kDefaultFov;
    float roll = 0.0f;
    float fov_delta = 0.0f;      // the part of fov the user's widening added
    CameraSampleRequest request; // the scene-camera sample that made the pose: its rail block
    friend bool operator==(const CameraPose&, const CameraPose&) = default;
};
