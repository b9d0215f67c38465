#pragma once

#include <cstdint>

// The mixer's record of one cue voice; touched only under the mixer mutex.
struct MixVoice {
    std::uint8_t active = 0;
    std::uint8_t loop = 0;
    std::int32_t paused = 0; // 0, or 1 + loop while paused
    double position = 0.0;   // frames into the wave
    std::int32_t pitch = 0;  // 1/4096 octave
    float place[3] = {};
    std::int32_t tag = 0;
    // The levels reached at the end of the last block.
    float gain_left = 0.0f;
    float gain_right = 0.0f;
    float send = 0.0f;
    std::uint8_t ramped = 0; // the levels above are valid
    float lowpass = 1.0f;
    float lowpass_state = 0.0f;
};
