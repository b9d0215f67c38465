#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "audio/wav_info.h"

// Reads the RIFF structure: true for 1 or 2 channels of 8, 16, 24 or 32-bit PCM or 32-bit
// float with a data chunk. A refused file can leave some fields of info set.
bool read_wav_header(std::FILE* file, WavInfo& info);
// The whole file's sound as 16-bit samples, interleaved by channel.
bool read_wav_samples(const std::string& path, WavInfo& info, std::vector<std::int16_t>& samples);
// A canonical 44-byte header (PCM, or 32-bit float when floats) followed by data, the
// interleaved samples: the form the reader above takes.
std::string wav_file_bytes(std::string_view data, int channels, int rate, int bits, bool floats = false);
