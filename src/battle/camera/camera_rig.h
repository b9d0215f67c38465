#pragma once

#include <cstdint>

#include "battle/scene/camera_pose.h"

// The battle camera's memory between ticks: the last pose and mode of the main
// picture and of each seat's view, and the per-slot rail and track choices.
struct CameraRig {
    static constexpr int kSeats = 4;
    static constexpr int kSlots = 6;

    struct Shot {
        CameraPose pose;
        std::int32_t mode = -1; // -1 none yet
    };

    Shot main;
    Shot seats[kSeats];
    std::int32_t rail_timer[kSlots] = {}; // ticks since the slot's rail point was chosen
    std::int32_t rail_point[kSlots] = {};
    std::int32_t area = 0;
    std::int32_t replay_camera = -1;        // replay camera type while replaying
    std::int32_t track_pos[kSlots][3] = {}; // last track-camera eye, 16.16
    std::uint8_t track_set[kSlots] = {};
};

// A fresh rig for a fight on area.
void camera_rig_reset(CameraRig& rig, std::int32_t area);
