#pragma once

#include <cstdint>

// A room's reverb settings; the defaults leave the reverb off.
struct ReverbParams {
    std::int32_t room = -10000; // mB
    std::int32_t room_hf = 0;   // mB
    float room_rolloff = 0.0f;  // carried, not used by the reverb
    float decay_time = 1.0f;    // s
    float decay_hf_ratio = 0.5f;
    std::int32_t reflections = -10000; // mB
    float reflections_delay = 0.02f;   // s
    std::int32_t reverb = -10000;      // mB
    float reverb_delay = 0.04f;        // s
    float diffusion = 100.0f;          // percent
    float density = 100.0f;            // percent
    float hf_reference = 5000.0f;      // Hz
};

static_assert(sizeof(ReverbParams) == 48);
