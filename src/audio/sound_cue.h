#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/mix_voice.h"
#include "audio/voice_state.h"

// One cue of a bank: its wave and its voices as the mixer and the game thread see them.
struct SoundCue {
    std::string name;
    std::uint8_t is3d = 0;
    std::uint8_t has_wave = 0;
    std::int32_t next_voice = 0;
    std::vector<std::int16_t> samples; // interleaved by channel
    std::int32_t channels = 1;
    std::int32_t frames = 0;
    double rate_ratio = 1.0; // source frames per output frame at pitch 0
    std::vector<MixVoice> mix_voices;
    std::vector<VoiceState> voices;
    // The mixer writes a voice's tag here when the voice ends by itself; the game thread
    // reads it, so each entry is atomic.
    std::vector<std::atomic<std::int32_t>> done_tags;
};
