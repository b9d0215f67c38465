#pragma once

#include <cstdint>
#include <string_view>

struct LaunchOptions;

// The player flags a talk runs with, from its compiled name: barks run silent, the
// artists' biographies and the makers' talks with metrics and without the chord.
std::uint32_t talk_tool_player_flags(std::string_view name);

// The conversation tool: plays the talk the options name, in a window with its sound, or,
// with a capture path, for a fixed number of updates into a PNG with a one-line summary.
// Its result is the process exit code, 0 or 1.
int run_talk_tool(const LaunchOptions& options);
