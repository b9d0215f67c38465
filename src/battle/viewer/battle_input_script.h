#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/viewer/input_script_line.h"

struct SeatPad;

// A pad script and its play position.
struct InputScript {
    std::vector<InputScriptLine> lines;
    std::int32_t line = 0; // the current line; lines.size() once used up
    std::int32_t done = 0; // steps already played from the current line
    std::uint16_t previous_buttons = 0;
};

// Bound on a script file, which is outside input.
inline constexpr std::uint64_t input_script_file_bytes_max = 16u << 20;

// Appends the lines "steps lx ly rx ry buttons" of the file to lines (kept on failure up
// to the bad line); false with the reason in error. Only a regular file is read.
bool read_input_script(std::vector<InputScriptLine>& lines, const std::string& path, std::string& error);
// This step's pad from the script (a connected pad with its edge words), then one step on.
SeatPad& input_script_step(SeatPad& out, InputScript& script);
// Back to the first line; the lines stay.
void input_script_rewind(InputScript& script);
// The sum of the lines' step counts, wrapping in 32 bits.
std::int32_t input_script_total_steps(const std::vector<InputScriptLine>& lines);
// Appends the script line that a line of text holds. Returns 1 when one was appended, 0
// for a line that does not begin with a step count (skipped), -1 for a bad line.
int input_script_parse_line(std::vector<InputScriptLine>& lines, const std::string& text);
