/*
 * Reads a pose scene line by line: a keyword picks the parser for the values after it, and the
 * first bad line ends the read with a path-and-line message. A fighter line appends to the line-up
 * and hands out a seat; pad and durability lines name fighters by index, so they must come after
 * the fighter they mean. Once the file is read, the scripts collected per seat feed the simulation
 * one step at a time.
 */
#include "battle/viewer/pose_file.h"

#include <string_view>

#include "battle/viewer/line_fields.h"
#include "battle/viewer/pose_scene.h"
#include "sexp/cut_for_message.h"
#include "sexp/regular_file.h"
#include "world/fighter/fighter_slot.h"
#include "world/flow/step_input.h"

namespace {

constexpr std::uint64_t kPoseFileBytesMax = 16u << 20;

// State of one read: the counter carries pad seats from one fighter line to the next and is gone
// when the read ends.
struct PoseReader {
    PoseScene& scene;
    std::int32_t next_pad_seat = 0;
};

bool read_point(std::string_view rest, PosePoint& point)
{
    // Filled apart and copied only when all four values were read, so a bad line leaves the old
    // point whole. The slot is not range-checked, as a number outside 0 to 5 marks an absolute
    // point.
    PosePoint read;
    if (!read_int32_field(rest, read.slot) || !read_float_field(rest, read.x) ||
        !read_float_field(rest, read.y) || !read_float_field(rest, read.z))
        return false;
    point = read;
    return true;
}

bool fighter_index_ok(const PoseScene& scene, std::int32_t index)
{
    return index >= 0 && std::size_t(index) < scene.fighters.size();
}

bool read_fighter(PoseReader& reader, std::string_view rest)
{
    PoseFighter fighter;
    std::string_view build;
    if (!read_word_field(rest, build) || !read_float_field(rest, fighter.x) ||
        !read_float_field(rest, fighter.z) || !read_float_field(rest, fighter.heading))
        return false;
    fighter.build = std::string(build);
    std::string_view seat_word = "pad";
    const bool has_seat_word = read_word_field(rest, seat_word);
    if (seat_word == "pad") {
        // Pad seats go out in file order and the counter runs on past the last one: lines with
        // pad, still, pad take seats 0, -2 and 1, and a fifth pad fighter finds the counter at 4
        // and becomes a computer pilot.
        fighter.seat = reader.next_pad_seat < PoseScene::kSeats ? reader.next_pad_seat : kComputerSeat;
        ++reader.next_pad_seat;
    } else if (seat_word == "still") {
        fighter.seat = kPoseStillSeat;
    } else {
        // Any word other than pad and still gives a computer pilot, without an error.
        fighter.seat = kComputerSeat;
    }
    float y = 0.0f;
    // A height can only follow a seat word; without one height_given stays false and print_pose
    // asks the stage for the ground.
    if (has_seat_word && read_float_field(rest, y)) {
        fighter.height_given = true;
        fighter.y = y;
    }
    reader.scene.fighters.push_back(fighter);
    return true;
}

// A count past this is no scene anyone captures (hours of steps); below 0 it never ends.
constexpr std::int32_t kPoseStepsMax = 1000000;

bool steps_in_range(std::int32_t steps, const std::string& prefix, std::string& error)
{
    if (steps >= 0 && steps <= kPoseStepsMax)
        return true;
    error = prefix + "steps " + std::to_string(steps) + " is outside 0 to " + std::to_string(kPoseStepsMax);
    return false;
}

bool read_pad(PoseScene& scene, std::string_view rest, const std::string& prefix, std::string& error)
{
    std::int32_t index = 0;
    InputScriptLine line;
    std::string_view word;
    if (!read_int32_field(rest, index) || !read_int32_field(rest, line.steps) ||
        !read_float_field(rest, line.lx) || !read_float_field(rest, line.ly) ||
        !read_float_field(rest, line.rx) || !read_float_field(rest, line.ry) ||
        !read_word_field(rest, word) || !read_button_word(word, line.buttons))
        return false;
    if (!fighter_index_ok(scene, index))
        return false;
    const std::int32_t seat = scene.fighters[std::size_t(index)].seat;
    // Scripts belong to seats, not fighters: with a still fighter 0 and a pad fighter 1, a line
    // for index 1 goes to pads[0]. Computer and still fighters have negative seats and are
    // refused, which also keeps the array index in bounds.
    if (seat < 0 || seat >= PoseScene::kSeats)
        return false;
    if (!steps_in_range(line.steps, prefix, error))
        return false;
    scene.pads[seat].lines.push_back(line);
    return true;
}

bool read_durability(PoseScene& scene, std::string_view rest)
{
    std::int32_t index = 0;
    std::int32_t value = 0;
    if (!read_int32_field(rest, index) || !read_int32_field(rest, value) || !fighter_index_ok(scene, index))
        return false;
    scene.fighters[std::size_t(index)].durability = value;
    return true;
}

// One line's keyword and values; false with the line's message in error.
bool read_line(PoseReader& reader, std::string_view keyword, std::string_view rest, const std::string& prefix,
               std::string& error)
{
    PoseScene& scene = reader.scene;
    bool good = true;
    if (keyword == "stage") {
        good = read_int32_field(rest, scene.stage);
    } else if (keyword == "day") {
        good = read_int32_field(rest, scene.day);
    } else if (keyword == "seed") {
        good = read_int32_field(rest, scene.seed);
    } else if (keyword == "steps") {
        good = read_int32_field(rest, scene.steps);
        if (good && !steps_in_range(scene.steps, prefix, error))
            return false;
    } else if (keyword == "fov") {
        good = read_float_field(rest, scene.fov);
    } else if (keyword == "roll") {
        good = read_float_field(rest, scene.roll);
    } else if (keyword == "eye") {
        good = read_point(rest, scene.eye);
        if (good)
            scene.has_eye = true;
    } else if (keyword == "look") {
        good = read_point(rest, scene.look);
    } else if (keyword == "fighter") {
        // Tested before the line is parsed: the sixth fighter sees a size of 5 and passes, the
        // seventh sees 6.
        if (scene.fighters.size() >= std::size_t(PoseScene::kMaxFighters)) {
            error = prefix + "at most 6 fighters";
            return false;
        }
        good = read_fighter(reader, rest);
    } else if (keyword == "pad") {
        std::string steps_error;
        good = read_pad(scene, rest, prefix, steps_error);
        // A filled steps_error means the count was out of range, and that message wins over the
        // general bad-line one below.
        if (!steps_error.empty()) {
            error = steps_error;
            return false;
        }
    } else if (keyword == "durability") {
        good = read_durability(scene, rest);
    } else {
        error = prefix + "unknown line '" + bsexp::cut_for_message(keyword) + "'";
        return false;
    }
    if (!good) {
        error = prefix + "bad '" + bsexp::cut_for_message(keyword) + "' line";
        return false;
    }
    return true;
}

} // namespace

bool read_pose_file(PoseScene& scene, const std::string& path, std::string& error)
{
    std::string bytes;
    const RegularFileResult read = read_regular_file(path, kPoseFileBytesMax, bytes);
    if (read == RegularFileResult::cannot_open) {
        error = "can't open " + path;
        return false;
    }
    if (read != RegularFileResult::ok) {
        error = regular_file_error(path, read, kPoseFileBytesMax);
        return false;
    }
    PoseReader reader{scene};
    int line_number = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        std::string_view rest = next_text_line(bytes, at);
        ++line_number;
        // Without a '#' find gives npos and the whole line stays. Blank and comment lines hold no
        // word and are skipped below, but they are already counted, so messages name the true
        // line.
        rest = rest.substr(0, rest.find('#'));
        std::string_view keyword;
        if (!read_word_field(rest, keyword))
            continue;
        const std::string prefix = path + ":" + std::to_string(line_number) + ": ";
        if (!read_line(reader, keyword, rest, prefix, error))
            return false;
    }
    if (scene.fighters.empty()) {
        error = path + ": no fighter";
        return false;
    }
    return true;
}

void pose_pads_to_step_input(PoseScene& scene, StepInput& input)
{
    // Runs over all four seats, scripted or not. Each call takes one step from the scripts, so it
    // belongs in the step loop exactly once.
    for (int seat = 0; seat < PoseScene::kSeats; ++seat) {
        input_script_step(input.pads[seat], scene.pads[seat]);
        input.aim[seat] = SeatAdjust{0, 0};
    }
}
