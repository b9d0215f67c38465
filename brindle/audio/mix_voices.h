#pragma once

#include <span>

#include "brindle/audio/mixer_voice.h"

// Fills out (interleaved, kMixerChannels per frame) with the sum of the playing voices,
// each scaled by its gain, clamped to -1..1. A voice that reaches its end restarts at
// frame 0 within the same buffer while it has loops left, so a loop has no gap; else it
// stops playing.
void mix_voices(std::span<MixerVoice> voices, std::span<float> out);
