#pragma once

#include <cstdint>
#include <vector>

#include "packs/motion_set.h"

// One animated value of a dance: a node's rotation or translation component.
struct DanceChannel {
    std::int32_t part = 0;      // 0 legs, 1 arm A, 2 arm B, 3 root
    std::int32_t node = 0;      // the node's track number; 0 for the root
    std::int32_t component = 0; // 0-2 rotation x, y, z; 3-5 translation x, y, z
};

// A dance read from a motion file: per-tick values of its channels, played on fighter 0
// in place of its simulated motion. The three clips are the idle clip with the dance's
// channels laid over it, indexed by track number like any clip of a motion set.
struct DanceMotion {
    std::int32_t ticks = 0; // frames 0 to ticks
    std::vector<DanceChannel> channels;
    std::vector<float> values; // frame-major: frame f, channel c at f x channels + c
    std::vector<MotionTrack> leg_clip;
    std::vector<MotionTrack> arm_a_clip;
    std::vector<MotionTrack> arm_b_clip;
    bool white = false; // drawn on a white backdrop
};
