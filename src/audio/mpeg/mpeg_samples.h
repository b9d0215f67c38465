#pragma once

#include <array>
#include <cstdint>

// One decoded Layer II frame: 1152 stereo frames of interleaved floats (left, right),
// nominally -1 to 1.
struct MpegSamples {
    double time = 0.0; // seconds
    std::int32_t count = 1152;
    std::array<float, 2304> interleaved{};
};
