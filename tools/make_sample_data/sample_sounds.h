#pragma once

#include <cstdint>
#include <string>

// A mono 16-bit PCM WAV file of a sine tone.
std::string tone_wav(std::int32_t rate, std::int32_t frames, double frequency, double amplitude);
