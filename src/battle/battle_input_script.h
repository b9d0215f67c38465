#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SeatPad;

// One line of a battle input script: a pad held for a number of steps.
struct InputScriptLine {
    std::int32_t steps = 0;
    float left_x = 0.0f;
    float left_y = 0.0f;
    float right_x = 0.0f;
    float right_y = 0.0f;
    std::uint32_t buttons = 0;
};

// Pad input replayed into the game's fights, one line after the other.
struct BattleInputScript {
    std::vector<InputScriptLine> lines;
    std::size_t line = 0;  // the current line
    std::int32_t step = 0; // steps done within it
};

// Bounds on a script file, which is outside input: bytes of the file and of one line.
inline constexpr std::uint64_t input_script_file_bytes_max = 16u << 20;
inline constexpr std::size_t input_script_line_bytes_max = 4096;

// Reads lines "steps lx ly rx ry buttons" into the script; false with the reason in error.
// Only a regular file within the bounds above is read.
bool read_input_script(BattleInputScript& script, const std::string& path, std::string& error);
// This tick's pad record (sticks scaled to -0x7fff..0x7fff), then one tick on.
void input_script_step(SeatPad& out, BattleInputScript& script);
