/*
 * Plays scripted pad input into a fight. The reader turns the text file into a list of lines, each
 * holding sticks and buttons for a number of steps, and stops with a message naming the path and
 * line at the first bad one. The stepper then hands out one pad record per call, moving the
 * script's own line and step cursor, so a script is read before it is stepped.
 */
#include "battle/battle_input_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "packs/regular_file.h"
#include "world/flow/step_input.h"

namespace {

constexpr float kStickFull = 32767.0f;

std::int16_t stick_value(float value)
{
    // Clamping lets NaN through and lround has no defined result for it, so NaN and infinities
    // count as a centred stick.
    if (!std::isfinite(value))
        return 0;
    // Halves round away from zero: 0.5 gives 16383.5 and so 16384, -0.5 gives -16384.
    return std::int16_t(std::lround(std::clamp(value, -1.0f, 1.0f) * kStickFull));
}

} // namespace

bool read_input_script(BattleInputScript& script, const std::string& path, std::string& error)
{
    std::string bytes;
    const RegularFileResult read = read_regular_file(path, input_script_file_bytes_max, bytes);
    if (read != RegularFileResult::ok) {
        error = regular_file_error(path, read, input_script_file_bytes_max);
        return false;
    }
    int line_number = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t stop = bytes.find('\n', at);
        if (stop == std::string::npos)
            stop = bytes.size();
        const std::string text = bytes.substr(at, stop - at);
        // Without a final newline this lands one past the end, which also ends the loop.
        at = stop + 1;
        ++line_number;
        if (text.size() > input_script_line_bytes_max) {
            error = path + ":" + std::to_string(line_number) + ": line longer than " +
                    std::to_string(input_script_line_bytes_max) + " bytes";
            return false;
        }
        // Blank lines are skipped but still counted, so reported line numbers match the file.
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        InputScriptLine line;
        char rest = 0;
        int buttons = 0;
        // The last conversion catches trailing text: a good line yields exactly 6, extra
        // characters make it 7. The blank before it swallows a carriage return. Buttons may be
        // decimal, 0x hex or 0-led octal.
        const int read = std::sscanf(text.c_str(), "%d %f %f %f %f %i %c", &line.steps, &line.left_x,
                                     &line.left_y, &line.right_x, &line.right_y, &buttons, &rest);
        line.buttons = std::uint32_t(buttons);
        if (read != 6 || line.steps < 0) {
            error = path + ":" + std::to_string(line_number) + ": want steps lx ly rx ry buttons";
            return false;
        }
        script.lines.push_back(line);
    }
    return true;
}

void input_script_step(SeatPad& out, BattleInputScript& script)
{
    out = SeatPad{};
    // A loop, because lines of zero steps are passed over: with steps 2, 0, 3 the third call lands
    // on the third line.
    while (script.line < script.lines.size() && script.step >= script.lines[script.line].steps) {
        ++script.line;
        script.step = 0;
    }
    // Past the last line the pad stays neutral.
    if (script.line >= script.lines.size())
        return;
    const InputScriptLine& line = script.lines[script.line];
    out.held = std::uint16_t(line.buttons);
    out.left_x = stick_value(line.left_x);
    out.left_y = stick_value(line.left_y);
    out.right_x = stick_value(line.right_x);
    out.right_y = stick_value(line.right_y);
    ++script.step;
}
