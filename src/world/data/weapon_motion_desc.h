#pragma once

#include <cstdint>
#include <vector>

#include "world/data/motion_curve.h"

// How a weapon part moves: frames 0..A open it, A..B play a shot, B..E close it.
struct WeaponMotionDesc {
    // Curves of one block: rotation x, y, z (16.16 radians), translation x, y, z.
    struct NodeTrack {
        static constexpr std::int32_t kCurveBits[6] = {0x400, 0x200, 0x100, 0x80, 0x40, 0x20};

        std::int32_t node = 0;
        std::int32_t flags = 0;
        MotionCurve curves[6];
    };

    std::uint8_t has_tracks = 0;
    std::int32_t end = 0;
    std::uint8_t has_states = 0;
    std::int32_t open_end = 0;
    std::int32_t fire_end = 0;
    std::vector<NodeTrack> tracks;
};
