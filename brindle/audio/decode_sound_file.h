#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "brindle/audio/decoded_sound.h"
#include "brindle/audio/mixer_format.h"

// Bounds on a sound file: its size, its sample rate, and its length once resampled to
// the mixer's rate (ten minutes).
inline constexpr std::uint64_t kMaxSoundFileBytes = 64u << 20;
inline constexpr int kMinSoundRate = 1000;
inline constexpr std::uint64_t kMaxSoundFrames = 600u * kMixerRate;

// Decodes a WAV (through SDL) or Ogg Vorbis (through libvorbisfile) file, told apart by
// its first bytes, into the mixer's format. On failure returns false, leaves out alone
// and sets error to "sound: can't decode <path>: <reason>". Only a regular file within
// kMaxSoundFileBytes is read; a rate below kMinSoundRate or a sound longer than
// kMaxSoundFrames once resampled is refused.
bool decode_sound_file(const std::string& path, DecodedSound& out, std::string& error);
