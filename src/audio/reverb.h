#pragma once

#include <cstdint>
#include <vector>

#include "audio/reverb_params.h"

// A feedback delay network: a room filter, a pre-delay line with early-reflection taps,
// four allpass diffusers and eight damped lines mixed by a Hadamard matrix. Touched only
// under the mixer mutex; nothing is allocated after reverb_init.
struct Reverb {
    static constexpr int kPredelayFrames = 21184; // 0.4413 s
    static constexpr int kAllpasses = 4;
    static constexpr int kLines = 8;
    static constexpr std::int32_t kAllpassLengths[kAllpasses] = {142, 107, 379, 277};
    static constexpr std::int32_t kLineLengths[kLines] = {1427, 1777, 1973, 2099, 2269, 2557, 2879, 3251};

    struct Allpass {
        std::vector<float> buffer;
        std::int32_t length = 0;
        std::int32_t pos = 0;
    };
    struct Line {
        std::vector<float> buffer;
        std::int32_t length = 0;
        std::int32_t pos = 0;
        float gain = 0.0f;
        float lowpass = 1.0f;
        float state = 0.0f;
    };

    ReverbParams params;
    bool enabled = false;
    float room_gain = 0.0f;
    float input_lowpass = 1.0f;
    float input_state = 0.0f;
    std::vector<float> predelay;
    std::int32_t predelay_pos = 0;
    std::int32_t taps[8] = {}; // four left, then four right
    float reflections_gain = 0.0f;
    std::int32_t late_tap = 1;
    float late_gain = 0.0f;
    float diffusion_coef = 0.0f;
    Allpass allpasses[kAllpasses];
    Line lines[kLines];
};

void reverb_init(Reverb& reverb);
void reverb_set_params(Reverb& reverb, const ReverbParams& params);
// Adds the reverb of frames mono send samples into the interleaved stereo out.
void reverb_process(Reverb& reverb, const float* send, float* out, int frames);
// The k of a one-pole low-pass y += (x - y) * k with the given gain at the frequency (48 kHz).
float reverb_lowpass_coefficient(float gain, float frequency);
