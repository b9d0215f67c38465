#pragma once

#include <cstdint>
#include <vector>

#include "world/data/motion_curve.h"

// A clip track with its curves in fixed point: rotations in 16.16 radians, translations
// in 16.16 units.
struct FixedTrack {
    static constexpr std::uint32_t kRotates = 0x700;
    static constexpr std::uint32_t kTranslates = 0xe0;

    std::uint32_t flags = 0;
    std::uint8_t null = 0;
    MotionCurve rotate[3];
    MotionCurve translate[3];
    // Key times of up to three further channels of the track (the walk does not read them).
    std::vector<std::uint16_t> extra_keys[3];
};
