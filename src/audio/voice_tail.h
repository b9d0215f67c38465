#pragma once

#include <cstdint>

struct SoundCue;

// What is left of a voice cut while it sounded: it plays on for at most 192 frames while
// its level falls to silence, so a cut never clicks.
struct VoiceTail {
    static constexpr int kFrames = 192;

    const SoundCue* wave = nullptr; // none: the tail is free
    double position = 0.0;
    double step = 0.0; // source frames per output frame
    std::uint8_t loop = 0;
    float gain_left = 0.0f;
    float gain_right = 0.0f;
    float send = 0.0f;
    float fade = 0.0f; // 1 when made, free at 0
};
