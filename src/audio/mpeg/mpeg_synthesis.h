#pragma once

#include <array>

// The polyphase synthesis filter bank of MPEG-1 audio for one channel: each call turns 32
// subband samples into 32 output samples.
struct MpegSynthesis {
    // The last 16 blocks of 64 matrixed values; `position` is the newest block.
    std::array<float, 1024> history{};
    int position = 0;
};

void mpeg_synthesis_reset(MpegSynthesis& synthesis);
// out receives 32 samples, `stride` floats apart.
void mpeg_synthesize(MpegSynthesis& synthesis, const float* subbands, float* out, int stride);
