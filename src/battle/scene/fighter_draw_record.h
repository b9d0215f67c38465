#pragma once

#include <cstdint>

#include "model/pose_buffer.h"

inline constexpr std::int32_t kDefaultDrawMotion = 28;
inline constexpr std::int32_t kDefaultDrawState = 11;
inline constexpr std::int32_t kNoWarpState = 11;

// One fighter as the drawing sees it, in float: its place, what its pose is computed
// from, the simulation's node matrices and the entry and exit warp.
struct FighterDrawRecord {
    std::uint8_t present = 0; // 0: the slot is empty and nothing of it is drawn
    float position[3] = {};
    float yaw = 0.0f; // radians
    std::int32_t motion = kDefaultDrawMotion;
    float motion_time = 0.0f; // ticks
    std::int32_t state = kDefaultDrawState;
    float torso_turn = 0.0f; // radians
    float second_turn = 0.0f;
    float lean = 0.0f;
    PoseBuffer pose;
    // The warp: state 1 to 8 while warping.
    std::int32_t warp_state = kNoWarpState;
    float warp_timer = 0.0f;
    float warp_centre[3] = {};
    float warp_radius = 0.0f;
    float warp_strength = -1.0f; // -1: not set
    std::uint8_t hidden = 0;     // hidden in its own view; the frame draw fills it
    friend bool operator==(const FighterDrawRecord&, const FighterDrawRecord&) = default;
};
