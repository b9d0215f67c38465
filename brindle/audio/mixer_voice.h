#pragma once

#include <cstddef>
#include <cstdint>

// One voice of the mixer as the mixing loop sees it. The samples belong to the mixer's
// sound table; a voice only points at them.
struct MixerVoice {
    const float* samples = nullptr; // interleaved, kMixerChannels per frame
    std::size_t frames = 0;
    std::size_t position = 0; // next frame to mix
    std::int32_t loops = 0;   // restarts still to come; negative loops for ever
    float gain = 1.0f;
    bool playing = false;
};
