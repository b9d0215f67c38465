#pragma once

struct SceneCameraEntry;

// What a scene-camera sample is taken from; kept in the pose it produced so that the
// drawing can sample the same camera again between two steps.
struct CameraSampleRequest {
    const SceneCameraEntry* scene = nullptr; // none
    float time = 0.0f;                       // ticks
    float angle = 0.0f;                      // radians, about the vertical axis
    float offset[3] = {};
    float blend = 1.0f; // 1 the scene camera alone, 0 the base alone
    float base_eye[3] = {};
    float base_target[3] = {};
    friend bool operator==(const CameraSampleRequest&, const CameraSampleRequest&) = default;
};
