#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "support/disc_fixture.h"

namespace audio_oracle {

// The output of one of this folder's Python models, run with the arguments; fails the test
// when it exits with an error.
std::string python_model(const std::string& script, const std::string& arguments);
// The output of a shell command; fails the test when it exits with an error.
std::string run_tool(const std::string& command);
std::string quoted(const std::filesystem::path& path);

std::string bytes_text(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> text_bytes(const std::string& text);

void put_u16(std::string& out, std::uint32_t value);
void put_u32(std::string& out, std::uint32_t value);

// count random bytes of a fixed seed.
std::string random_bytes(std::size_t count, std::uint32_t seed);

// A tag-0x69 WAV of the ADPCM blocks: the form ffmpeg decodes as adpcm_ima_wav.
std::string xbox_ima_wav(const std::string& blocks, std::uint32_t channels, std::uint32_t rate);

} // namespace audio_oracle
