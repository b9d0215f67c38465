#pragma once

#include <cstdint>

// The game thread's record of one cue voice.
struct VoiceState {
    std::uint32_t tag = 0; // one more at every start
    std::uint8_t playing = 0;
    std::uint8_t loop = 0;
    std::int32_t paused = 0; // 0, or 1 + loop while held
    std::int32_t pitch = 0;  // 1/4096 octave
    float place[3] = {};
    std::uint64_t started_ns = 0;
};
