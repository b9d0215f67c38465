#pragma once

#include <cstdint>
#include <string>

struct LaunchOptions;

// Where to save one drawn frame of a capture run: capture_path for the last frame, a
// numbered name beside it for a frame listed in GRAVELSTORM_DEV_SHOTS, else empty.
std::string capture_file_name(const LaunchOptions& options, std::int32_t frame_number, bool last_frame);
