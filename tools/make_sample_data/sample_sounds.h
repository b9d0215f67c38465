#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The samples of a mono 16-bit sine tone.
std::vector<std::int16_t> tone_samples(std::int32_t rate, std::int32_t frames, double frequency,
                                       double amplitude);

// A mono 16-bit PCM WAV file of those samples.
std::string tone_wav(std::int32_t rate, const std::vector<std::int16_t>& samples);

// The level clause the audio family writes after a sound's entry: "(silent)", or the
// peak and RMS levels in dB of full scale ("%.2f") and, when any, the count of
// full-scale samples.
std::string level_clause(const std::vector<std::int16_t>& samples);
