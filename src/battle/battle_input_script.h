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

// Reads lines "steps lx ly rx ry buttons" into the script; false with the reason in error.
bool read_input_script(BattleInputScript& script, const std::string& path, std::string& error);
// This tick's pad record (sticks scaled to -0x7fff..0x7fff), then one tick on.
void input_script_step(SeatPad& out, BattleInputScript& script);
