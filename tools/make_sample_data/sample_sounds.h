#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The fight bank of the seat-driven fighters: its cue count, and the one cue with a tone,
// the muzzle cue of the sample cannon (an ordinary weapon on a player's arm).
inline constexpr int kSampleFightBankCues = 50;
inline constexpr int kSampleShotCue = 44;

// The samples of a mono 16-bit sine tone.
std::vector<std::int16_t> tone_samples(std::int32_t rate, std::int32_t frames, double frequency,
                                       double amplitude);

// A mono 16-bit PCM WAV file of those samples.
std::string tone_wav(std::int32_t rate, const std::vector<std::int16_t>& samples);

// The level clause the audio family writes after a sound's entry: "(silent)", or the
// peak and RMS levels in dB of full scale ("%.2f") and, when any, the count of
// full-scale samples.
std::string level_clause(const std::vector<std::int16_t>& samples);
