#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the decoder tests share: streams made by ffmpeg at test time from its own test
// sources, and ffmpeg's decode of them to compare with.
namespace mpeg_test {

// Runs "ffmpeg -v error -y" with the given arguments; false (with the failure added to the
// test) when it fails.
bool ffmpeg(const std::string& arguments);
// ffprobe's output for the arguments, "" when it fails.
std::string ffprobe(const std::string& arguments);
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// Peak signal-to-noise ratio of two sample runs in dB (99 when equal).
double psnr(const std::uint8_t* a, const std::uint8_t* b, std::size_t count);

} // namespace mpeg_test
