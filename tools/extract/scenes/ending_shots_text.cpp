/*
 * Writes the shots of the ending, its beep list and its route speeds as one text.
 * ending_shots_text goes through the fixed-size shot records in order and has ending_append_shot
 * print each one, then adds the two shorter lists. Values go out as stored, without scaling or a
 * change of sign. write_ending_shots passes the result to write_sexp_table.
 */
#include "extract/scenes/ending_shots_text.h"

#include "base/append_formatted.h"
#include "extract/tables/float_format.h"
#include "extract/tables/sexp_table.h"
#include "extract/tables/table_values.h"

namespace extract {

namespace {

// The offsets read here cover one 52-byte record: floats at 0 to 12, integers at 16 to 36, two
// single bytes at 40 and 41, the script address at 44 and a last float at 48.
void ending_append_shot(std::string& text, const XbeImage& xbe, std::uint32_t state, std::uint32_t at)
{
    append_formatted<24>(text, "\n(shot 0x%x", state);
    text += " (length " + format_float_shortest(xbe_read_f32(xbe, at));
    text += ") (fade-in " + format_float_shortest(xbe_read_f32(xbe, at + 4));
    text += ") (fade-out-at " + format_float_shortest(xbe_read_f32(xbe, at + 8));
    text += ") (capture " + format_float_shortest(xbe_read_f32(xbe, at + 12));
    text += ") (route " + std::to_string(xbe_read_i32(xbe, at + 16));
    text += ")\n  (paper";
    for (std::uint32_t field = 20; field <= 36; field += 4) { // A FA B FB C
        text += " " + std::to_string(xbe_read_i32(xbe, at + field));
    }
    text += " " + std::to_string(xbe_read_u8(xbe, at + 40)); // FC
    text += " " + std::to_string(xbe_read_u8(xbe, at + 41)); // FD
    append_formatted<32>(text, ") (script 0x%x", xbe_read_u32(xbe, at + 44));
    text += ") (script-at " + format_float_shortest(xbe_read_f32(xbe, at + 48)) + "))";
}

} // namespace

std::string ending_shots_text(const XbeImage& xbe)
{
    std::string text =
        ";; (shot STATE (length L) (fade-in T) (fade-out-at T) (capture T) (route R)\n"
        ";; (paper A FA B FB C FC FD) (script ADDRESS) (script-at FRAME)): the in-engine ending's\n"
        ";; shots, ticks and curve frames as stored; -1 none";
    for (std::int32_t i = 0; i < kEndingShotCount; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        // The state isn't stored in the record but follows from its position: record 0 is state
        // 0x8, and record 10, at 0x243098, is state 0x12.
        ending_append_shot(text, xbe, kEndingFirstState + k, kEndingShots + kEndingShotSize * k);
    }
    text += "\n(beeps";
    // The limit bounds the walk when no -1 turns up in the first 32 entries; the list then ends
    // without the mark.
    for (int k = 0; k < kEndingMaxBeeps; ++k) {
        const std::int32_t beep = xbe_read_i32(xbe, kEndingBeeps + 4 * static_cast<std::uint32_t>(k));
        text += " " + std::to_string(beep);
        if (beep == -1) {
            break; // the end mark is written too
        }
    }
    text += ")\n" + write_xbe_list_float("route-speeds", xbe, kEndingRouteSpeeds, kEndingRouteSpeedCount);
    return text;
}

bool write_ending_shots(TablesContext& context)
{
    return write_sexp_table(context, "scene_ending",
                            "scene_ending_shots, scene_ending_beeps, ending_route_speeds", kEndingShots,
                            kEndingShotCount, ending_shots_text(context.xbe));
}

} // namespace extract
