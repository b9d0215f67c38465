#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/mat4.h"
#include "packs/motion_set.h"

struct FighterTable;

inline constexpr int kPoseBodyClips = 7;

// What one fighter's pose is computed from. A clip is a list of node motions by track
// number, or none.
struct PoseRequest {
    const FighterTable* table = nullptr; // its skeleton graph nodes; not owned
    std::int32_t leg_root = -1;
    std::int32_t arm_a_root = -1;
    std::int32_t arm_b_root = -1;
    const std::vector<MotionTrack>* leg_clip = nullptr;
    const std::vector<MotionTrack>* arm_a_clip = nullptr;
    const std::vector<MotionTrack>* arm_b_clip = nullptr;
    // Where nodes without a track of their own take their motion.
    std::array<const std::vector<MotionTrack>*, kPoseBodyClips> body_clips = {};
    float time = 0.0f; // motion ticks
    std::int32_t state = 11;
    std::int32_t body_class = -1;
    std::int32_t leg_class = -1;
    float yaw_offset = 0.0f; // radians
    float roll_offset = 0.0f;
    float clamped_pitch_offset = 0.0f;
    float pitch_offset = 0.0f;
    Mat4 base{}; // places the fighter in the world
};
