#pragma once

#include <cstdint>

// One line of a pad script: both sticks and the held buttons for a number of steps.
struct InputScriptLine {
    std::int32_t steps = 0; // 0 or less: played for none
    float lx = 0.0f;
    float ly = 0.0f;
    float rx = 0.0f;
    float ry = 0.0f;
    std::uint16_t buttons = 0;
    std::int32_t line_number = 0; // in its file, from 1; 0 for a line not read from one
};
