/*
 * Prints the rows of a fixed table in the executable whose state matches the asked one, as script
 * text. Each row is copied out as raw bytes, decoded into a TriggerRow and, on a match, turned
 * into one trigger line. The first match also supplies the policy line, so the background, cast,
 * music and volume of later matches don't reach the output.
 */
#include "extract/scripts/script_triggers.h"

#include <cstring>

#include "base/append_formatted.h"
#include "extract/scripts/script_names.h"
#include "extract/tables/float_format.h"
#include "setup/xbe_image.h"

namespace extract {

namespace {

constexpr std::uint32_t script_triggers_table = 0x1D0E00;
constexpr std::int32_t script_triggers_rows = 110;
constexpr std::uint32_t script_triggers_row_size = 36;

// Values at or past these mean "any" and are left out.
constexpr std::uint8_t script_triggers_no_predicate = 75;
constexpr std::uint8_t script_triggers_any_tournament = 56;
constexpr std::uint8_t script_triggers_any_stage = 4;
constexpr std::uint8_t script_triggers_any_rule = 28;
constexpr std::uint8_t script_triggers_any_night = 2;
// Compared for equality, unlike the limits above; other music values print as numbers.
constexpr std::int16_t script_triggers_music_keep = -1;
constexpr std::int16_t script_triggers_music_shuffled = 202;

// One table row, decoded from its 36 bytes. Bytes 21 and 29 are not kept.
struct TriggerRow {
    std::int32_t state = 0;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::int8_t first_needed = 0;
    std::int8_t last_needed = 0;
    std::int8_t repeat = 0;
    std::uint8_t predicate = 0;
    std::uint8_t tournament = 0;
    std::uint8_t stage = 0;
    std::uint8_t rule = 0;
    std::uint8_t night = 0;
    std::uint8_t enabled = 0;
    std::int8_t background = 0;
    std::int8_t cast[6] = {};
    std::int16_t music = 0;
    float volume = 0;
};

// Copies the bytes instead of casting the pointer, since a byte buffer promises no alignment for
// wider types. The caller keeps offset + sizeof(T) within the row.
template <typename T>
T script_triggers_field(const std::uint8_t* row, std::size_t offset)
{
    T value;
    std::memcpy(&value, row + offset, sizeof value);
    return value;
}

TriggerRow script_triggers_read_row(const XbeImage& xbe, std::int32_t i)
{
    std::uint8_t raw[script_triggers_row_size];
    xbe_read_at(xbe, script_triggers_table + script_triggers_row_size * static_cast<std::uint32_t>(i), raw,
                sizeof raw);
    TriggerRow row;
    row.state = script_triggers_field<std::int32_t>(raw, 0);
    row.from = script_triggers_field<std::uint32_t>(raw, 4);
    row.to = script_triggers_field<std::uint32_t>(raw, 8);
    row.first_needed = static_cast<std::int8_t>(raw[12]);
    row.last_needed = static_cast<std::int8_t>(raw[13]);
    row.repeat = static_cast<std::int8_t>(raw[14]);
    row.predicate = raw[15];
    row.tournament = raw[16];
    row.stage = raw[17];
    row.rule = raw[18];
    row.night = raw[19];
    row.enabled = raw[20];
    row.background = static_cast<std::int8_t>(raw[22]);
    for (int k = 0; k < 6; ++k)
        row.cast[k] = static_cast<std::int8_t>(raw[23 + k]);
    row.music = script_triggers_field<std::int16_t>(raw, 30);
    row.volume = script_triggers_field<float>(raw, 32);
    return row;
}

void script_triggers_append_trigger(std::string& out, const TriggerRow& row, std::int32_t i)
{
    // i is the row's place in the whole table, so the numbers within one state can have gaps.
    append_formatted(out, "  (trigger %d (from 0x%x) (to 0x%x)", i, row.from, row.to);
    if (row.enabled == 0)
        out += " (help-only)";
    // Two zeros print nothing, 3 and 3 print "(needs 3)", and 0 and 2 print "(needs-range 0 2)".
    if (row.first_needed != 0 && row.first_needed == row.last_needed)
        append_formatted(out, " (needs %d)", row.first_needed);
    else if (row.first_needed != row.last_needed)
        append_formatted(out, " (needs-range %d %d)", row.first_needed, row.last_needed);
    if (row.repeat == -1)
        out += " (repeatable)";
    else if (row.repeat == 1)
        out += " (once)";
    else
        append_formatted(out, " (repeat %d)", row.repeat);
    // The tests from here on drop a field at its limit: predicate 74 is printed, 75 is not.
    if (row.predicate < script_triggers_no_predicate)
        append_formatted(out, " (predicate %u)", row.predicate);
    if (row.tournament < script_triggers_any_tournament)
        append_formatted(out, " (tournament %u)", row.tournament);
    if (row.stage < script_triggers_any_stage)
        append_formatted(out, " (area %u)", row.stage);
    if (row.rule < script_triggers_any_rule)
        append_formatted(out, " (rule %u)", row.rule);
    if (row.night < script_triggers_any_night)
        append_formatted(out, " (night %u)", row.night);
    out += ")\n";
}

void script_triggers_append_policy(std::string& out, const ScriptNames& names, const TriggerRow& row)
{
    out += "  (policy (background ";
    // The sign is tested before the cast, and an index with no name prints "none" rather than its
    // number.
    if (row.background >= 0 && static_cast<std::size_t>(row.background) < names.backgrounds.size())
        out += names.backgrounds[static_cast<std::size_t>(row.background)];
    else
        out += "none";
    out += ") (cast";
    // The first negative entry ends the cast: 3, 7, -1, 5 gives two actors, and the 5 is not
    // looked at. An index past the names, such as 30 with 28 names, prints as a number.
    for (const std::int8_t actor : row.cast) {
        if (actor < 0)
            break;
        out += ' ';
        if (static_cast<std::size_t>(actor) < names.actors.size())
            out += names.actors[static_cast<std::size_t>(actor)];
        else
            out += std::to_string(actor);
    }
    out += ") (music ";
    if (row.music == script_triggers_music_keep)
        out += "keep";
    else if (row.music == script_triggers_music_shuffled)
        out += "shuffled";
    else
        out += std::to_string(row.music);
    out += ") (volume ";
    out += format_float_g9(row.volume);
    out += "))\n";
}

} // namespace

std::string write_script_triggers(const XbeImage& xbe, const ScriptNames& names, std::int32_t state)
{
    std::string out;
    bool first = true;
    for (std::int32_t i = 0; i < script_triggers_rows; ++i) {
        const TriggerRow row = script_triggers_read_row(xbe, i);
        if (row.state != state)
            continue;
        script_triggers_append_trigger(out, row, i);
        if (first)
            script_triggers_append_policy(out, names, row);
        first = false;
    }
    return out;
}

} // namespace extract
