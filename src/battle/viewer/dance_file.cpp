/*
 * Reads a dance from text and converts its channel names to and from part, node and component
 * numbers. Lines may give the tick count, channel names or plain values, and values gather across
 * lines into one flat list. Only after the last line is the number of values checked against the
 * ticks and channels, so those lines can come in any order.
 */
#include "battle/viewer/dance_file.h"

#include "battle/scene/dance_motion.h"
#include "battle/viewer/line_fields.h"
#include "sexp/cut_for_message.h"
#include "sexp/regular_file.h"

namespace {

// Has no entry in kPartNames, which is how dance_channel_name ends up writing "root" for it.
constexpr std::int32_t kRootPart = 3;

struct PartName {
    std::string_view name;
    std::int32_t part;
};

constexpr PartName kPartNames[] = {{"legs", 0}, {"arm_a", 1}, {"arm_b", 2}};

// The leading base-10 number of text (optional sign, digits; none read as 0), within int32.
bool leading_track(std::string_view text, std::int32_t& track)
{
    track = 0;
    std::string_view rest = text;
    if (!read_int32_field(rest, track)) {
        // No digits at all read as 0; a run of digits that does not fit is refused.
        std::size_t at = 0;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        return at >= text.size() || text[at] < '0' || text[at] > '9';
    }
    return true;
}

} // namespace

bool dance_channel_parse(std::string_view name, DanceChannel& channel)
{
    // The last dot sets off the two-letter suffix, and the first dot below ends the part name.
    // "legs.12.ty" gives part 0, node 12 and component 4.
    const std::size_t last_dot = name.rfind('.');
    if (last_dot == std::string_view::npos || name.size() - last_dot - 1 != 2)
        return false;
    const char kind = name[last_dot + 1];
    const char axis = name[last_dot + 2];
    if ((kind != 'r' && kind != 't') || axis < 'x' || axis > 'z')
        return false;
    // Filled apart from the output, so a refused name leaves channel untouched.
    DanceChannel read;
    read.component = (kind == 't' ? 3 : 0) + (axis - 'x');
    const std::string_view node = name.substr(0, last_dot);
    if (node == "root") {
        read.part = kRootPart;
        read.node = 0;
        channel = read;
        return true;
    }
    const std::size_t first_dot = node.find('.');
    if (first_dot == std::string_view::npos)
        return false;
    const std::string_view part_name = node.substr(0, first_dot);
    bool known = false;
    for (const PartName& part : kPartNames) {
        if (part.name == part_name) {
            read.part = part.part;
            known = true;
        }
    }
    // A node text without digits counts as node 0, while a negative number or one too large for
    // int32 is refused.
    if (!known || !leading_track(name.substr(first_dot + 1), read.node) || read.node < 0)
        return false;
    channel = read;
    return true;
}

std::string dance_channel_name(const DanceChannel& channel)
{
    // Reverses dance_channel_parse: part 1, node 7, component 2 gives "arm_a.7.rz". An unknown
    // part is written as "root" and a component outside 0 to 5 as "rx".
    static constexpr char kKinds[] = {'r', 't'};
    static constexpr char kAxes[] = {'x', 'y', 'z'};
    std::string name = "root";
    for (const PartName& part : kPartNames)
        if (part.part == channel.part)
            name = std::string(part.name) + "." + std::to_string(channel.node);
    const std::int32_t component = channel.component < 0 || channel.component > 5 ? 0 : channel.component;
    name += '.';
    name += kKinds[component / 3];
    name += kAxes[component % 3];
    return name;
}

bool dance_file_read(DanceMotion& dance, const std::string& path, std::string& error)
{
    std::string bytes;
    const RegularFileResult result = read_regular_file(path, kDanceFileBytesMax, bytes);
    if (result != RegularFileResult::ok) {
        error = regular_file_error(path, result, kDanceFileBytesMax);
        return false;
    }
    // Channels and values are appended to whatever dance already holds, and the final count
    // includes them, so start with an empty one. On failure, what was read so far stays in it.
    for (std::size_t at = 0; at < bytes.size();) {
        std::string_view line = next_text_line(bytes, at);
        if (line.empty() || line[0] == '#')
            continue;
        std::string_view word;
        if (line.starts_with("ticks")) {
            // Takes the keyword off the line so that the number is next.
            read_word_field(line, word);
            read_int32_field(line, dance.ticks);
        } else if (line.starts_with("channels")) {
            read_word_field(line, word);
            while (read_word_field(line, word)) {
                DanceChannel channel;
                if (!dance_channel_parse(word, channel)) {
                    error = path + ": bad channel " + bsexp::cut_for_message(word);
                    return false;
                }
                dance.channels.push_back(channel);
            }
        } else {
            // Stops at the first field that doesn't read as a number.
            for (float value = 0.0f; read_float_field(line, value);)
                dance.values.push_back(value);
        }
    }
    // One value per channel for each tick plus one more: 10 ticks and 3 channels need 33. The
    // ticks aren't range checked yet, so the sum is done in 64 bits.
    const std::int64_t wanted = std::int64_t(dance.channels.size()) * (std::int64_t(dance.ticks) + 1);
    if (dance.ticks < 1 || dance.ticks > kDanceTicksMax || std::int64_t(dance.values.size()) != wanted) {
        error = path + ": want ticks, channels and " + std::to_string(wanted) + " values, read " +
                std::to_string(dance.values.size());
        return false;
    }
    return true;
}
