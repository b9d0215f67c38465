#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "audio/wav_info.h"

// The most sound a cue's WAV may hold once read whole: past it the file is refused.
inline constexpr std::int64_t kWavDataBytesMax = 256ll << 20;

// A stdio stream over the regular file at path; a FIFO or a device is refused without
// waiting on it. Null when refused, with why in error ("not a regular file", or empty when
// nothing can be opened there).
std::FILE* open_regular_stream(const std::string& path, std::string& error);
// Reads the RIFF structure: true for 1 or 2 channels of 8, 16, 24 or 32-bit PCM or 32-bit
// float with a data chunk. A refused file can leave some fields of info set.
bool read_wav_header(std::FILE* file, WavInfo& info);
// The whole file's sound as 16-bit samples, interleaved by channel. Only a regular file
// whose header declares at most kWavDataBytesMax of sound is read; error says why not
// (empty for a missing file or one that is not a WAV the mixer plays).
bool read_wav_samples(const std::string& path, WavInfo& info, std::vector<std::int16_t>& samples,
                      std::string& error);
bool read_wav_samples(const std::string& path, WavInfo& info, std::vector<std::int16_t>& samples);
// A canonical 44-byte header (PCM, or 32-bit float when floats) followed by data, the
// interleaved samples: the form the reader above takes.
std::string wav_file_bytes(std::string_view data, int channels, int rate, int bits, bool floats = false);
