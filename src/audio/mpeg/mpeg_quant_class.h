#pragma once

#include <cstdint>

// One quantisation class of Layer II: the number of steps, the bits of one code, and
// whether one code holds three samples (base `steps` digits, first sample lowest).
struct MpegQuantClass {
    std::uint16_t steps = 0;
    std::uint8_t bits = 0;
    bool grouped = false;
};
