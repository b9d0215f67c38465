/*
 * Plays a pad script from a text file in place of a real pad. Reading turns each line into a step
 * count with stick and button values; stepping holds a line for its count and derives the pressed
 * and released words from the buttons of the step before. The script carries its own position, so
 * it must be rewound before being replayed.
 */
#include "battle/viewer/battle_input_script.h"

#include <cmath>
#include <string_view>

#include "battle/viewer/line_fields.h"
#include "sexp/regular_file.h"
#include "world/flow/seat_pad.h"

namespace {

constexpr double kStickFull = 32767.0;
constexpr std::int16_t kStickMax = 32767;

std::int16_t stick_value(float value)
{
    // Limits are symmetric, so -32768 is never produced. 0.5 scales to 16383.5 and rounds to
    // 16384.
    if (value < -1.0f)
        return -kStickMax;
    if (value > 1.0f)
        return kStickMax;
    return std::int16_t(std::lround(double(value) * kStickFull));
}

} // namespace

int input_script_parse_line(std::vector<InputScriptLine>& lines, const std::string& text)
{
    std::string_view rest(text);
    // Without a '#', find returns npos and substr keeps the whole text.
    rest = rest.substr(0, rest.find('#'));
    InputScriptLine line;
    if (!read_int32_field(rest, line.steps))
        return 0;
    std::string_view word;
    if (!read_float_field(rest, line.lx) || !read_float_field(rest, line.ly) ||
        !read_float_field(rest, line.rx) || !read_float_field(rest, line.ry) ||
        !read_word_field(rest, word) || !read_button_word(word, line.buttons))
        return -1;
    // Appended only once every field has been read, so a bad line leaves the list alone.
    lines.push_back(line);
    return 1;
}

bool read_input_script(std::vector<InputScriptLine>& lines, const std::string& path, std::string& error)
{
    std::string bytes;
    const RegularFileResult read = read_regular_file(path, input_script_file_bytes_max, bytes);
    if (read == RegularFileResult::cannot_open) {
        error = "can't open " + path;
        return false;
    }
    if (read != RegularFileResult::ok) {
        error = regular_file_error(path, read, input_script_file_bytes_max);
        return false;
    }
    int line_number = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::string text(next_text_line(bytes, at));
        ++line_number;
        const int parsed = input_script_parse_line(lines, text);
        if (parsed < 0) {
            error = path + ":" + std::to_string(line_number) + ": want steps lx ly rx ry buttons";
            return false;
        }
        if (parsed > 0)
            lines.back().line_number = line_number;
    }
    return true;
}

SeatPad& input_script_step(SeatPad& out, InputScript& script)
{
    const std::int32_t count = std::int32_t(script.lines.size());
    // A loop, so that lines with zero or negative counts are passed over in the same call. With
    // counts 2 and 3, the third call moves to the second line.
    while (script.line < count && script.lines[std::size_t(script.line)].steps <= script.done) {
        ++script.line;
        script.done = 0;
    }
    // Past the end the pad stays connected but neutral, which releases any buttons still held.
    out = SeatPad{};
    out.connected = 1;
    if (script.line < count) {
        const InputScriptLine& line = script.lines[std::size_t(script.line)];
        out.left_x = stick_value(line.lx);
        out.left_y = stick_value(line.ly);
        out.right_x = stick_value(line.rx);
        out.right_y = stick_value(line.ry);
        out.held = line.buttons;
        ++script.done;
    }
    out.held_prev = script.previous_buttons;
    // Previous 0011 and held 0110 give pressed 0100 and released 0001.
    out.pressed = std::uint16_t(out.held & ~script.previous_buttons);
    out.released = std::uint16_t(script.previous_buttons & ~out.held);
    script.previous_buttons = out.held;
    return out;
}

void input_script_rewind(InputScript& script)
{
    script.line = 0;
    script.done = 0;
    // Without this, a button held at both the end and the start of the script would give no press
    // on replay.
    script.previous_buttons = 0;
}

std::int32_t input_script_total_steps(const std::vector<InputScriptLine>& lines)
{
    // Summed unsigned because signed overflow is undefined.
    std::uint32_t total = 0;
    for (const InputScriptLine& line : lines)
        total += std::uint32_t(line.steps);
    return std::int32_t(total);
}
