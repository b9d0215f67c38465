#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/wav_info.h"

// Reads the RIFF structure: true for 1 or 2 channels of 8, 16, 24 or 32-bit PCM or 32-bit
// float with a data chunk. A refused file can leave some fields of info set.
bool read_wav_header(std::FILE* file, WavInfo& info);
// The whole file's sound as 16-bit samples, interleaved by channel.
bool read_wav_samples(const std::string& path, WavInfo& info, std::vector<std::int16_t>& samples);
