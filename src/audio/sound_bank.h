#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/sound_cue.h"

// One loaded bank of cues; owned by the Audio's list of banks.
struct SoundBank {
    std::uint8_t active = 0; // set when installed in a slot
    std::uint8_t muted = 0;  // game thread only
    std::string name;
    float gain = 1.0f;
    std::vector<SoundCue> cues; // by cue index
};
