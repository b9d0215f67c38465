#pragma once

#include <cstdint>
#include <vector>

#include "battle/viewer/battle_input_script.h"
#include "battle/viewer/pose_fighter.h"
#include "battle/viewer/pose_point.h"

// A test scene read from a pose file: the fight's stage, day and seed, its line-up,
// scripted pads per seat and an optional fixed camera.
struct PoseScene {
    static constexpr int kMaxFighters = 6;
    static constexpr int kSeats = 4;

    std::int32_t stage = 0;
    std::int32_t day = 0;
    std::int32_t seed = 0;
    std::int32_t steps = 60; // steps run before a capture
    std::vector<PoseFighter> fighters;
    InputScript pads[kSeats];
    PosePoint eye;
    PosePoint look;
    bool has_eye = false;
    float fov = 52.0f; // degrees
    float roll = 0.0f; // degrees
};
