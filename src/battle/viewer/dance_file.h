#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DanceChannel;
struct DanceMotion;

// Bound on a dance file, which is outside input.
inline constexpr std::uint64_t kDanceFileBytesMax = 64u << 20;
inline constexpr std::int32_t kDanceTicksMax = 60000;

// Reads a dance motion file ("ticks N", "channels name...", then the values frame by
// frame) into an empty dance; false with the reason in error.
bool dance_file_read(DanceMotion& dance, const std::string& path, std::string& error);
// A channel name: "root.<c>" or "<legs|arm_a|arm_b>.<track>.<c>" with <c> one of rx, ry,
// rz, tx, ty, tz; false for any other text.
bool dance_channel_parse(std::string_view name, DanceChannel& channel);
// The name dance_channel_parse reads back as channel, e.g. "legs.12.tx".
std::string dance_channel_name(const DanceChannel& channel);
